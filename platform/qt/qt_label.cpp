// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_label.h"

#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_twips.h"

#include <QPalette>
#include <QString>

namespace nubario::platform {

namespace {

// Builds a QLabel from its design and keeps the text twice: the raw bytes in text_ and the
// converted string that QLabel shows. The constructor settles format, font, colours and size, then
// sets the first text through setText, the path later changes take too. Any alignment but Right
// comes out as left.
Qt::Alignment alignmentFor(Alignment alignment)
{
    const Qt::Alignment horizontal = alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
    return horizontal | Qt::AlignTop;
}

} // namespace

QtLabel::QtLabel(const LabelDesign &design, const QColor &background, QWidget *parent)
    : QLabel(parent)
{
    // Game text is never markup: "<5>" must show as typed.
    setTextFormat(Qt::PlainText);
    setAlignment(alignmentFor(design.alignment));
    setWordWrap(true);
    setMargin(0);
    setIndent(0);
    setFont(fontFor(design.font));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
    const QRect rect = pixelRect(design.rect);
    setGeometry(rect);
    setFixedSize(rect.size());
    setAccessibleName(toQString(design.spokenName));
    setText(design.text);
}

void QtLabel::setText(std::string_view text)
{
    text_.assign(text);
    // Must be read before QLabel::setText replaces it, or the change would be announced with the
    // new text as the old one.
    const QString before = QLabel::text();
    QLabel::setText(toQString(text));
    announceTextChange(*this, before);
}

} // namespace nubario::platform
