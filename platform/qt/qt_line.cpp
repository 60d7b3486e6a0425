// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_line.h"

#include "platform/qt/qt_twips.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace nubario::platform {

// Converts the design's end points to pixels once, fits the widget around them and paints the line
// inside it. The points stay in the parent's pixels, so paintEvent subtracts the widget's own
// corner before drawing.
QtLine::QtLine(const LineDesign &design, QWidget *parent)
    : QWidget(parent), from_(pixelEdge(design.from.x), pixelEdge(design.from.y)),
      to_(pixelEdge(design.to.x), pixelEdge(design.to.y))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    // The widget covers the line's pixels and nothing more.
    const QPoint topLeft(std::min(from_.x(), to_.x()), std::min(from_.y(), to_.y()));
    const QPoint bottomRight(std::max(from_.x(), to_.x()), std::max(from_.y(), to_.y()));
    // This QRect constructor includes both corners: a level line from x 10 to 50 gives width 41
    // and height 1, not an empty widget.
    setGeometry(QRect(topLeft, bottomRight));
}

void QtLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QPoint origin = geometry().topLeft();
    painter.drawLine(from_ - origin, to_ - origin);
}

} // namespace nubario::platform
