// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Counts the paint events one widget receives, so a benchmark of something
// shown can tell that it really was drawn.
#pragma once

#include <QEvent>
#include <QObject>

namespace nubario::bench {

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QObject &watched) : watched_(watched)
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
        if (object == &watched_ && event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

private:
    QObject &watched_;
};

} // namespace nubario::bench
