// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/boxes/qt_message_boxes.h"

#include "platform/qt/boxes/qt_box_handover.h"
#include "platform/qt/boxes/qt_box_in_front.h"
#include "platform/qt/desktop/qt_handler_tracker.h"
#include "platform/qt/desktop/qt_program_identity.h"
#include "platform/qt/desktop/qt_text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

#include <memory>

namespace nubario::platform {

namespace {

// Title bars centre the caption and keep room for their buttons at one end
// or both; Qt's own Wayland decoration keeps 80 px at the right.
constexpr int kTitleBarButtonRoom = 80;
// About the size window managers draw captions at.
constexpr int kTitleBarFontPixels = 15;

// Buttons in the order they were added, whatever the desktop's platform
// theme prefers (GNOME and Xfce would put "No" first).
// workaround: buttons in added order, see qt_workarounds.h.
class AddedOrderStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonLayout) {
            return QDialogButtonBox::WinLayout;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

int captionWidth(const QString &caption)
{
    QFont font = QApplication::font();
    font.setPixelSize(kTitleBarFontPixels);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * kTitleBarButtonRoom;
}

// The box's layout decides its size; a spacer across it keeps it wide
// enough for the whole caption.
// workaround: caption kept whole, see qt_workarounds.h.
void keepCaptionWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) {
        return;
    }
    grid->addItem(new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QtMessageBoxes::QtMessageBoxes(const QtHandlerTracker *tracker)
    : tracker_(tracker), handover_(std::make_unique<QtBoxHandover>())
{
}

QtMessageBoxes::~QtMessageBoxes() = default;

Answer QtMessageBoxes::show(std::string_view text, Buttons buttons, Icon icon)
{
    return show(toQString(text), buttons, icon);
}

Answer QtMessageBoxes::show(const QString &text, Buttons buttons, Icon icon)
{
    // Transient for the window whose handler asks, so the window system keeps
    // it over that window and places it there; the handler keeps the window
    // alive until the box is answered. The box belongs to that window, or,
    // with none, to whoever frees it.
    QWidget *owner = tracker_ ? tracker_->handlerWindow() : nullptr;
    const QPointer<QtAnsweredBox> box = new QtAnsweredBox(owner);
    std::unique_ptr<QtAnsweredBox> unowned(owner ? nullptr : box.data());
    box->setWindowTitle(QString::fromLatin1(kProgramTitle));
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(icon == Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
    // QMessageBox's own setter turns a window-modal box into a sheet, which
    // Qt's Wayland decorations leave without a title bar: set the modality
    // on the widget, so it stays a dialog.
    // workaround: box modal as a dialog, see qt_workarounds.h.
    box->QWidget::setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);

    QPushButton *yes = nullptr;
    if (buttons == Buttons::YesNo) {
        yes = box->addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        QPushButton *no = box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        box->setEscapeButton(no);
    } else {
        QPushButton *ok = box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    if (auto *row = box->findChild<QDialogButtonBox *>()) {
        // A child of the box made after the row, so it outlives the row.
        auto *buttonOrder = new AddedOrderStyle;
        buttonOrder->setParent(box);
        row->setStyle(buttonOrder);
    }
    keepCaptionWhole(*box);

    handover_->handTo(*box);
    {
        const QtBoxInFront inFront(*box);
        if (answerer_) {
            QTimer::singleShot(0, box, [this, box] { answerer_(*box); });
        }
        box->waitForAnswer();
    }
    if (!box) {
        // Deleted while open, with its owner: nothing is left to free.
        static_cast<void>(unowned.release());
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    const bool yesClicked = yes && box->clickedButton() == yes;
    handover_->keep(*box, std::move(unowned));

    if (buttons == Buttons::Ok) {
        return Answer::Ok;
    }
    return yesClicked ? Answer::Yes : Answer::No;
}

} // namespace nubario::platform
