// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// One QApplication on X11 with Qt's accessibility bridge on, as under a
// screen reader; run by run-with-accessibility-bus.
#include "platform/qt/qt_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    nubario::platform::applyApplicationSettings(application);
    // The bridge goes on once it has reached the accessibility bus.
    const QDeadlineTimer deadline(10000);
    while (!QAccessible::isActive() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "Qt's accessibility bridge did not come on in 10 s\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
