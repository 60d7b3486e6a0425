// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/controls.h"
#include "platform/window_design.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QPainter;
class QWidget;

namespace nubario::platform {

// Text in a fixed rectangle, painted by its window: opaque in the window's
// colour, wrapped at the label's width and cut at its height, left or right
// aligned from the top. It takes no presses. Its text is laid out once per
// change, into a pixmap that every repaint copies.
class QtLabel final : public Label {
public:
    // Tells screen readers what the label showed before a change.
    using TextChanged = std::function<void(const QString &before)>;

    // Shows the design's text; only later changes are told.
    QtLabel(const LabelDesign &design, const QColor &background, TextChanged onText,
            QWidget &window);

    // The text exactly as written, also where it is not valid UTF-8.
    std::string text() const override { return text_; }
    void setText(std::string_view text) override;

    // What the label shows: its text as read from UTF-8.
    const QString &shownText() const { return shown_; }
    // In the window's pixels.
    QRect geometry() const { return geometry_; }
    const QFont &font() const { return font_; }
    Qt::Alignment alignment() const { return alignment_; }
    // The label as it is painted, at the window's pixel ratio.
    const QPixmap &rendering();
    void paint(QPainter &painter);

private:
    QWidget &window_;
    const QRect geometry_;
    const QFont font_;
    const Qt::Alignment alignment_;
    const QColor background_;
    TextChanged onText_;
    std::string text_;
    QString shown_;
    QPixmap pixmap_;
};

} // namespace nubario::platform
