// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_label.h"

#include "platform/qt/desktop/qt_fonts.h"
#include "platform/qt/desktop/qt_text.h"
#include "platform/qt/windows/qt_twips.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace nubario::platform {

namespace {

// Paints a label from a cached pixmap. The constructor fixes rectangle, font, alignment and
// background; setText() changes the text, drops the pixmap and asks the window to repaint, and the
// next paint() has rendering() lay the text out again.
Qt::Alignment alignmentFor(Alignment alignment)
{
    const Qt::Alignment horizontal = alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
    return horizontal | Qt::AlignTop;
}

} // namespace

QtLabel::QtLabel(const LabelDesign &design, const QColor &background, TextChanged onText,
                 QWidget &window)
    : window_(window), geometry_(pixelRect(design.rect)), font_(fontFor(design.font)),
      alignment_(alignmentFor(design.alignment)), background_(background),
      onText_(std::move(onText)), text_(design.text), shown_(toQString(design.text))
{
}

void QtLabel::setText(std::string_view text)
{
    text_.assign(text);
    // Kept for onText_, which runs last, so a listener that reads the label finds the new text and
    // gets the old one as its argument.
    const QString before = shown_;
    shown_ = toQString(text);
    pixmap_ = QPixmap();
    window_.update(geometry_);
    onText_(before);
}

const QPixmap &QtLabel::rendering()
{
    const qreal ratio = window_.devicePixelRatioF();
    // A window that moves to a screen of another pixel ratio gets a fresh layout, not a scaled
    // copy.
    if (!pixmap_.isNull() && pixmap_.devicePixelRatio() == ratio) {
        return pixmap_;
    }
    // Sized in device pixels: a 100 by 20 label at ratio 1.5 gets a 150 by 30 pixmap, while the
    // painter below still works in 100 by 20.
    pixmap_ = QPixmap(geometry_.size() * ratio);
    pixmap_.setDevicePixelRatio(ratio);
    pixmap_.fill(background_);
    if (shown_.isEmpty()) {
        return pixmap_;
    }
    QPainter painter(&pixmap_);
    painter.setFont(font_);
    painter.setPen(window_.palette().color(QPalette::WindowText));
    // Game text is never markup and never a shortcut: "<5>" and "&" show as
    // typed.
    const Qt::TextFlag direction =
        shown_.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    const int flags = int(alignment_) | Qt::TextWordWrap | direction;
    painter.drawText(QRect(QPoint(0, 0), geometry_.size()), flags, shown_);
    return pixmap_;
}

void QtLabel::paint(QPainter &painter)
{
    painter.drawPixmap(geometry_.topLeft(), rendering());
}

} // namespace nubario::platform
