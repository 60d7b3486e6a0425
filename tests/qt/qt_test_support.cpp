// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "tests/qt/qt_test_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

namespace nubario::testing {

// `done` is tested before the clock, so a condition that already holds succeeds even with a limit
// of 0.
bool processUntil(const std::function<bool()> &done, double seconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (static_cast<double>(elapsed.elapsed()) > seconds * 1000.0) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() can leave deleteLater() objects waiting for an outer loop, so their
        // deletion is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

QImage grabWindow(QWidget &widget)
{
    // At a device pixel ratio of 2 the grab has twice the widget's width and height; scaling it
    // back lets tests use the widget's coordinates.
    QImage image = widget.grab().toImage();
    image.setDevicePixelRatio(1.0);
    return image.scaled(widget.size());
}

} // namespace nubario::testing
