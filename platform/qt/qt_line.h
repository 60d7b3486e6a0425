// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window_design.h"

#include <QPoint>
#include <QWidget>

namespace nubario::platform {

// A solid one-pixel line in the window-text colour. Mouse presses pass
// through it to whatever lies below.
class QtLine final : public QWidget {
public:
    QtLine(const LineDesign &design, QWidget *parent);

    // End points in the parent's pixels.
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint from_;
    QPoint to_;
};

} // namespace nubario::platform
