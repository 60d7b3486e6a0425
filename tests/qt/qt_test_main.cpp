// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// One QApplication for the whole run, on the offscreen platform: no display
// is needed, the screen is 800 x 800 at 96 dpi and frames are 2 px.
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QTimer>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Every case starts from an idle application. A case that ends the game
// leaves QCoreApplication::exit() pending, and the next case's first modal
// box would return at once; one turn of the main loop clears it and frees
// what the case deleted later.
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Death tests start the program afresh, so each child has its own
    // QApplication; forking a running toolkit is not safe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    nubario::platform::applyApplicationSettings(application);
    ::testing::UnitTest::GetInstance()->listeners().Append(new IdleApplicationBetweenCases);
    return RUN_ALL_TESTS();
}
