// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Counts the paint events one widget receives, or those of them that reach a
// rectangle of it, so a benchmark of something shown can tell that it really
// was drawn.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>

namespace nubario::bench {

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QObject &watched, QRect within = {}) : watched_(watched), within_(within)
    {
        watched_.installEventFilter(this);
    }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;
    ~PaintCounter() override { watched_.removeEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == &watched_ && event->type() == QEvent::Paint &&
            (within_.isNull() || static_cast<QPaintEvent *>(event)->region().intersects(within_))) {
            ++paints;
        }
        return false;
    }

private:
    QObject &watched_;
    QRect within_;
};

} // namespace nubario::bench
