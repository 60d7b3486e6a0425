// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_message_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace nubario::platform {

// Shows a modal box and blocks in its own event loop until it is answered. This overload only
// converts UTF-8 and passes on to the other, which builds the buttons, runs the box and maps the
// clicked button to an Answer.
Answer QtMessageBoxes::show(std::string_view text, Buttons buttons, Icon icon)
{
    return show(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), buttons, icon);
}

Answer QtMessageBoxes::show(const QString &text, Buttons buttons, Icon icon)
{
    QMessageBox box;
    box.setWindowTitle(QString::fromLatin1(kProgramTitle));
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon == Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);

    QPushButton *yes = nullptr;
    QPushButton *no = nullptr;
    if (buttons == Buttons::YesNo) {
        yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        QPushButton *ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }

    if (answerer_) {
        // Queued before exec so that it runs once the box's loop is turning; a direct call would
        // come before the box is open.
        QTimer::singleShot(0, &box, [this, &box] { answerer_(box); });
    }
    box.exec();

    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    // Escape counts as the No button, so only a click on Yes gives Yes.
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

} // namespace nubario::platform
