// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_event_loop.h"

#include "platform/qt/desktop/qt_process_exit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace nubario::platform {

namespace {
// Longer waits are taken in turns, so the timer's interval always fits.
constexpr double kLongestWakeUpSeconds = 3600.0;
} // namespace

void QtEventLoop::processEventsUntil(double deadline)
{
    // One wake-up timer per call: a handler run during the wait may wait too.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    // A coarse timer may fire early, and the next wait would then block.
    wakeUp.setTimerType(Qt::PreciseTimer);
    for (;;) {
        const double remaining = deadline - clock_.steadySeconds();
        if (remaining <= 0) {
            return;
        }
        const double seconds =
            remaining < kLongestWakeUpSeconds ? remaining : kLongestWakeUpSeconds;
        wakeUp.start(static_cast<int>(std::ceil(seconds * 1000.0)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void QtEventLoop::quit()
{
    QCoreApplication::exit(0);
}

void QtEventLoop::endProcess()
{
    exitAtOnce(EXIT_SUCCESS);
}

} // namespace nubario::platform
