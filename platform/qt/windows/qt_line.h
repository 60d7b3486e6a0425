// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window_design.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace nubario::platform {

// A solid one-pixel line, painted by its window. Mouse presses pass through
// it to whatever lies below.
class QtLine final {
public:
    QtLine(const LineDesign &design, const QColor &colour);

    // End points in the window's pixels.
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    // The line's pixels and nothing more.
    QRect geometry() const { return geometry_; }
    void paint(QPainter &painter) const;

private:
    QPoint from_;
    QPoint to_;
    QRect geometry_;
    QColor colour_;
};

} // namespace nubario::platform
