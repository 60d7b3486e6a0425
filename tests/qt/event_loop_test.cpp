// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Nested event processing on the steady clock, the main loop's quit and the
// immediate end of the process.
#include "platform/qt/desktop/qt_event_loop.h"
#include "platform/system/system_clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace nubario::testing {
namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class EventLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nothing left over from an earlier test may count as handled here.
        QCoreApplication::processEvents();
    }

    platform::SystemClock clock;
    platform::QtEventLoop loop{clock};
    QObject receiver;
};

TEST_F(EventLoop, ReturnsOnceTheDeadlinePassesAndNotLongAfter)
{
    for (const double wait : {0.001, 0.05, 0.2}) {
        SCOPED_TRACE(wait);
        const double start = clock.steadySeconds();
        loop.processEventsUntil(start + wait);
        const double end = clock.steadySeconds();
        EXPECT_GE(end, start + wait);
        EXPECT_LT(end, start + wait + 1.0);
    }
}

TEST_F(EventLoop, HandlesEventsThatArriveDuringTheWait)
{
    bool posted = false;
    bool timed = false;
    double timedAt = 0;
    QMetaObject::invokeMethod(
        &receiver, [&] { posted = true; }, Qt::QueuedConnection);
    QTimer::singleShot(30, Qt::PreciseTimer, &receiver, [&] {
        timed = true;
        timedAt = clock.steadySeconds();
    });
    const double start = clock.steadySeconds();
    loop.processEventsUntil(start + 0.15);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(timed);
    // The timer's handler ran inside the wait, which went on to its end.
    EXPECT_LT(timedAt, start + 0.15);
    EXPECT_GE(clock.steadySeconds(), start + 0.15);
}

TEST_F(EventLoop, ADeadlineAlreadyPastReturnsAtOnceAndHandlesNothing)
{
    bool handled = false;
    QMetaObject::invokeMethod(
        &receiver, [&] { handled = true; }, Qt::QueuedConnection);
    for (const double before : {0.0, 1.0}) {
        SCOPED_TRACE(before);
        const double start = clock.steadySeconds();
        loop.processEventsUntil(start - before);
        EXPECT_LT(clock.steadySeconds() - start, 0.05);
        EXPECT_FALSE(handled);
    }
}

TEST_F(EventLoop, WaitingLeavesTheProcessIdle)
{
    const double cpuBefore = processCpuSeconds();
    loop.processEventsUntil(clock.steadySeconds() + 0.5);
    // Polling would burn the whole half second.
    EXPECT_LT(processCpuSeconds() - cpuBefore, 0.1);
}

TEST_F(EventLoop, AWaitInsideAWaitEndsAtItsOwnDeadline)
{
    double innerEnd = 0;
    const double start = clock.steadySeconds();
    QTimer::singleShot(10, Qt::PreciseTimer, &receiver, [&] {
        loop.processEventsUntil(clock.steadySeconds() + 0.05);
        innerEnd = clock.steadySeconds();
    });
    loop.processEventsUntil(start + 0.2);
    EXPECT_GT(innerEnd, start);
    EXPECT_LT(innerEnd, start + 0.2) << "the inner wait ran to the outer deadline";
    EXPECT_GE(clock.steadySeconds(), start + 0.2);
}

TEST_F(EventLoop, QuitMakesTheMainLoopReturnOnceControlIsBackInIt)
{
    bool afterQuit = false;
    QTimer::singleShot(0, &receiver, [&] {
        loop.quit();
        // The handler runs on; only the main loop stops.
        afterQuit = true;
    });
    // Should quit not work, this ends the loop with another status.
    QTimer::singleShot(5000, &receiver, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(afterQuit);
}

TEST(EventLoopDeathTest, EndProcessFlushesOutputAndRunsNothingAfterIt)
{
    platform::SystemClock clock;
    platform::QtEventLoop loop{clock};
    EXPECT_EXIT(
        {
            // Fully buffered, so only a flush gets the text out.
            char buffer[256];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::atexit([] { std::fputs("exit handlers ran", stderr); });
            std::fputs("buffered before the end", stderr);
            loop.endProcess();
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(::testing::HasSubstr("buffered before the end"),
                         ::testing::Not(::testing::HasSubstr("exit handlers ran"))));
}

} // namespace
} // namespace nubario::testing
