// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Timers, closing, close requests and destroying windows under their own
// handlers.
#include "level/level_design.h"
#include "platform/qt/desktop/qt_event_loop.h"
#include "platform/system/system_clock.h"
#include "tests/qt/qt_test_support.h"

#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

// A window with one balloon over the whole client area and the given timer.
platform::WindowDesign timedDesign(int periodMs)
{
    // Static, so the array outlives the call and the returned design.
    static constexpr std::array<platform::ControlDesign, 1> kControls{
        platform::ImageDesign{{0, 0, 1500, 1500}, platform::EmbeddedPicture::Balloon}};
    platform::WindowDesign design;
    design.caption = "Prueba";
    // 1500 twips are 100 pixels, so the clicks at (5, 5) and (10, 10) further down land on the
    // balloon.
    design.clientSize = {1500, 1500};
    design.timerPeriodMs = periodMs;
    design.controls = kControls;
    return design;
}

class WindowLifetime : public ::testing::Test, protected QtWindowsFixture {
protected:
    // Runs the event loop for `seconds`, as a waiting handler would.
    void runFor(double seconds) { loop.processEventsUntil(clock.steadySeconds() + seconds); }

    // The loop is built from the clock, so the clock is declared before it and destroyed after it.
    platform::SystemClock clock;
    platform::QtEventLoop loop{clock};
    RecordingEvents events;
};

// A period below 55 ms is raised to 55 and a longer one kept: 54 becomes 55, 56 stays 56. Zero
// means no timer at all, so timer() returns null.
TEST_F(WindowLifetime, TheTimerRunsFromCreationAtTheEffectivePeriodOnAPreciseTimer)
{
    struct Case {
        int requestedMs;
        int intervalMs;
    };
    const Case cases[] = {{1, 55}, {54, 55}, {55, 55}, {56, 56}, {10000, 10000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requestedMs);
        auto window = windows.createQtWindow(timedDesign(c.requestedMs), events);
        const QTimer *timer = window->widget().timer();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), c.intervalMs);
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(timer->isSingleShot());
        EXPECT_TRUE(timer->isActive()) << "counting before the window is shown";
    }
    auto untimed = windows.createQtWindow(timedDesign(0), events);
    EXPECT_EQ(untimed->widget().timer(), nullptr);
}

TEST_F(WindowLifetime, AOneMillisecondRequestTicksAboutEighteenTimesASecond)
{
    auto window = windows.createQtWindow(timedDesign(1), events);
    EXPECT_EQ(window->widget().timer()->interval(), platform::kTimerGranularityMs);
    EXPECT_EQ(window->widget().timer()->timerType(), Qt::PreciseTimer);
    runFor(0.6);
    // At most 11 at 55 ms, however slow the machine; a 1 ms timer would give
    // hundreds.
    EXPECT_GE(events.ticks, 1);
    EXPECT_LE(events.ticks, 11);
}

TEST_F(WindowLifetime, ALevelWindowKeepsTickingWhileMinimised)
{
    auto window = windows.createQtWindow(level::windowDesign(level::Level::One), events);
    window->show();
    QWidget &widget = window->widget();
    widget.showMinimized();
    ASSERT_TRUE(widget.isMinimized());
    // Counted from after the minimising, so earlier ticks cannot satisfy the check.
    const int before = events.ticks;
    runFor(0.4);
    EXPECT_TRUE(widget.isMinimized());
    EXPECT_GE(events.ticks - before, 2) << "the game stopped while its window was minimised";
}

// The sleep keeps the event loop from running, so the periods pass undelivered. One tick is then
// due; a second is allowed because the next period may end within the 30 ms that follow. Making up
// for the missed ones would give about eleven.
TEST_F(WindowLifetime, MissedPeriodsAreNotMadeUp)
{
    auto window = windows.createQtWindow(timedDesign(1), events);
    QThread::msleep(600); // eleven periods blocked
    runFor(0.03);
    EXPECT_GE(events.ticks, 1);
    EXPECT_LE(events.ticks, 2);
}

TEST_F(WindowLifetime, CloseStopsTicksAtOnceEvenWhenOneIsDue)
{
    struct Case {
        bool close;
        bool ticks;
    };
    // The row without close() shows that a tick really is due after the sleep; otherwise the other
    // row could pass merely because no tick had been ready.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.close);
        RecordingEvents recorded;
        auto window = windows.createQtWindow(timedDesign(1), recorded);
        window->show();
        QThread::msleep(120); // a tick is now due
        if (c.close) {
            window->close();
        }
        runFor(0.2);
        EXPECT_EQ(recorded.ticks > 0, c.ticks) << recorded.ticks;
        EXPECT_EQ(window->widget().isVisible(), !c.close);
        EXPECT_EQ(window->widget().timer()->isActive(), !c.close);
    }
}

TEST_F(WindowLifetime, AClosedWindowReportsNothingWhateverReachesIt)
{
    auto window = windows.createQtWindow(timedDesign(1), events);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->widget().windowHandle()));
    window->close();
    // Straight to the widget, past the closed window's system layer.
    QTest::mouseClick(&window->widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&window->widget(), Qt::RightButton, {}, QPoint(5, 5));
    // The widget's and the QWindow's close paths are both tried; neither may raise a close request
    // now.
    window->widget().close();
    window->widget().windowHandle()->close();
    runFor(0.15);
    EXPECT_EQ(events.ticks, 0);
    EXPECT_TRUE(events.presses.empty());
    EXPECT_EQ(events.closeRequests, 0);
    // The controls stay readable until the window is destroyed.
    EXPECT_EQ(window->image(0).left(), 0.0);
}

// A close from the toolkit only asks: the window reports it and refuses, so both calls return
// false and two requests are counted. The program's own window->close() is what really closes it.
TEST_F(WindowLifetime, TheUsersCloseCommandIsReportedAndTheWindowStaysOpen)
{
    auto window = windows.createQtWindow(timedDesign(1), events);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->widget().windowHandle()));
    EXPECT_FALSE(window->widget().windowHandle()->close());
    EXPECT_FALSE(window->widget().close());
    EXPECT_EQ(events.closeRequests, 2);
    EXPECT_TRUE(window->widget().isVisible());
    runFor(0.2);
    EXPECT_GT(events.ticks, 0) << "the timer goes on";
}

// Each way the game can destroy a window while the window's own event code is
// on the stack; the widget must survive the handler and then be freed.
enum class DestroyedFrom { OwnTick, OwnPress, OwnCloseRequest, TickDuringAPressWait };

class DestroyUnderHandler : public WindowLifetime,
                            public ::testing::WithParamInterface<DestroyedFrom> {};

// Each case resets the owning pointer from inside one of the window's handlers. The QtWindow goes
// at once, but its widget must stay until the event code beneath the handler has returned, and go
// once the loop runs again. The QPointer shows when, as it becomes null on deletion.
TEST_P(DestroyUnderHandler, IsCleanAndFreesTheWidgetAfterwards)
{
    std::unique_ptr<platform::QtWindow> window = windows.createQtWindow(timedDesign(1), events);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->widget().windowHandle()));
    // The widget holds the balloon it paints.
    QPointer<QWidget> widget = &window->widget();
    QWindow *handle = window->widget().windowHandle();
    bool waitReturned = false;
    auto destroy = [&] { window.reset(); };

    switch (GetParam()) {
    case DestroyedFrom::OwnTick:
        events.onTick = destroy;
        break;
    case DestroyedFrom::OwnPress:
        events.onPress = [&](std::size_t) { destroy(); };
        break;
    case DestroyedFrom::OwnCloseRequest:
        events.onCloseRequest = destroy;
        break;
    case DestroyedFrom::TickDuringAPressWait:
        events.onPress = [&](std::size_t) {
            // Set only inside the press, so no earlier tick can destroy the window before the
            // click. runFor() then nests an event loop in the handler, and its 0.2 s hold about
            // three 55 ms periods for the tick to come in.
            events.onTick = destroy;
            runFor(0.2);
            // Still on the stack of the balloon's press: it must be there.
            waitReturned = !widget.isNull();
        };
        break;
    }

    // The tick comes by itself from the timer; the other cases need a close or a click to set them
    // off.
    if (GetParam() == DestroyedFrom::OwnCloseRequest) {
        handle->close();
    } else if (GetParam() != DestroyedFrom::OwnTick) {
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(10, 10));
    }
    ASSERT_TRUE(processUntil([&] { return window == nullptr; }));
    if (GetParam() == DestroyedFrom::TickDuringAPressWait) {
        EXPECT_TRUE(waitReturned);
    }

    // Taken after the destruction: the 0.15 s below cover more than two periods in which a timer
    // left running would be noticed.
    const int ticks = events.ticks;
    EXPECT_TRUE(processUntil([&] { return widget.isNull(); })) << "the widget is freed";
    runFor(0.15);
    EXPECT_EQ(events.ticks, ticks) << "no tick after the window is gone";
    EXPECT_EQ(windows.tracker().pending(), 0u);
}

// These become parts of test names, so they must be unique and keep to letters, digits and
// underscores.
std::string nameOf(DestroyedFrom from)
{
    switch (from) {
    case DestroyedFrom::OwnTick:
        return "FromItsOwnTick";
    case DestroyedFrom::OwnPress:
        return "FromItsOwnPress";
    case DestroyedFrom::OwnCloseRequest:
        return "FromItsOwnCloseRequest";
    case DestroyedFrom::TickDuringAPressWait:
        return "FromATickDuringAWaitingPress";
    }
    return "Unknown";
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DestroyedFrom; without it failures would print the raw value.
void PrintTo(DestroyedFrom from, std::ostream *os)
{
    *os << nameOf(from);
}

// A TEST_P runs only for the values listed here, so a new enumerator needs an entry here as well
// as a case in the switches.
INSTANTIATE_TEST_SUITE_P(Qt, DestroyUnderHandler,
                         ::testing::Values(DestroyedFrom::OwnTick, DestroyedFrom::OwnPress,
                                           DestroyedFrom::OwnCloseRequest,
                                           DestroyedFrom::TickDuringAPressWait),
                         [](const auto &info) { return nameOf(info.param); });

// No event loop runs between reset() and the checks, so the widget must be deleted directly and
// not by a deferred delete.
TEST_F(WindowLifetime, DestroyingAWindowOutsideAnyHandlerFreesItAtOnce)
{
    auto window = windows.createQtWindow(timedDesign(1), events);
    QPointer<QWidget> widget = &window->widget();
    window.reset();
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(windows.tracker().pending(), 0u);
}

// Here the destroying handler belongs to a different window than the one waiting. The waiting
// window has no timer, so the tick comes from the other; it arrives in the loop that the press
// handler runs, and the widget must last until that handler has finished waiting.
TEST_F(WindowLifetime, ATickOfOneWindowDestroyingAnotherWaitingInAPressKeepsItUntilThePressReturns)
{
    RecordingEvents other;
    auto waiting = windows.createQtWindow(timedDesign(0), other);
    auto ticking = windows.createQtWindow(timedDesign(1), events);
    waiting->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(waiting->widget().windowHandle()));
    // The widget holds the balloon it paints.
    QPointer<QWidget> balloon = &waiting->widget();
    bool aliveAfterWait = false;
    other.onPress = [&](std::size_t) {
        // Later ticks in the same wait call reset() on an empty pointer, which does nothing.
        events.onTick = [&] { waiting.reset(); };
        runFor(0.2);
        aliveAfterWait = !balloon.isNull();
    };
    QTest::mouseClick(waiting->widget().windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(waiting, nullptr);
    EXPECT_TRUE(aliveAfterWait);
    EXPECT_TRUE(processUntil([&] { return balloon.isNull(); }));
}

} // namespace
} // namespace nubario::testing
