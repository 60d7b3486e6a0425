// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// One QApplication for the whole run on an X server (run-on-xvfb gives it
// one of its own): these cases speak X11 to it, so without one the run
// fails rather than skips.
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Every case starts from an idle application, as in the offscreen tests.
class IdleApplicationBetweenCases final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo & /*test*/) override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fputs("qt_x11_tests: needs an X server (run it through run-on-xvfb)\n", stderr);
        return 1;
    }
    nubario::platform::applyApplicationSettings(application);
    ::testing::UnitTest::GetInstance()->listeners().Append(new IdleApplicationBetweenCases);
    return RUN_ALL_TESTS();
}
