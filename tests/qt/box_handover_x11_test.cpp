// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The hand-over from an answered box to the next one when the next is on
// screen without the keyboard, as on an X server with no window manager to
// focus it: the answered box waits a second for the focus, and goes at once
// when the next box is hidden first.
#include "platform/qt/boxes/qt_box_handover.h"
#include "tests/qt/box_handover_fixture.h"
#include "tests/qt/qt_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

TEST(BoxHandoverOnX11, TheKeptBoxStaysUntilTheNextIsFocused)
{
    Handover h;
    h.next.setAttribute(Qt::WA_ShowWithoutActivating);
    QElapsedTimer since;
    since.start();
    h.handover.handTo(h.next);
    h.next.show();
    ASSERT_TRUE(processUntil([&] { return h.next.windowHandle()->isExposed(); }, 10.0));
    turnEventLoop();
    EXPECT_TRUE(h.keptUp()) << "went while the next box had no focus";
    // A window manager that never focuses the next box: a second after its
    // exposure the kept box goes all the same.
    ASSERT_TRUE(processUntil([&] { return !h.keptUp(); }, 30.0));
    EXPECT_GE(since.elapsed(), 950);
}

TEST(BoxHandoverOnX11, ANextBoxHiddenBeforeItIsFocusedLetsTheKeptOneGoAtOnce)
{
    Handover h;
    h.next.setAttribute(Qt::WA_ShowWithoutActivating);
    h.handover.handTo(h.next);
    h.next.show();
    ASSERT_TRUE(processUntil([&] { return h.next.windowHandle()->isExposed(); }, 10.0));
    turnEventLoop();
    ASSERT_TRUE(h.keptUp());
    h.next.hide();
    turnEventLoop();
    EXPECT_FALSE(h.keptUp());
}

} // namespace
} // namespace nubario::testing
