// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_line.h"

#include "platform/qt/windows/qt_twips.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace nubario::platform {

// Turns a design line's end points into window pixels once and paints between them. The corners
// are sorted, so 9,2 to 3,8 gives the valid rectangle 3,2 to 9,8; both corners count as inside, so
// a level line is one pixel high, not empty.
QtLine::QtLine(const LineDesign &design, const QColor &colour)
    : from_(pixelEdge(design.from.x), pixelEdge(design.from.y)),
      to_(pixelEdge(design.to.x), pixelEdge(design.to.y)),
      geometry_(QPoint(std::min(from_.x(), to_.x()), std::min(from_.y(), to_.y())),
                QPoint(std::max(from_.x(), to_.x()), std::max(from_.y(), to_.y()))),
      colour_(colour)
{
}

void QtLine::paint(QPainter &painter) const
{
    QPen pen(colour_);
    pen.setWidth(1);
    // Keeps the width the same whatever scale the painter carries.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from_, to_);
}

} // namespace nubario::platform
