// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// When the widget of a destroyed window is freed: never under a handler.
#include "platform/qt/desktop/qt_handler_tracker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace nubario::testing {
namespace {

using platform::QtHandlerTracker;

TEST(HandlerTracker, AWidgetRetiredWithNoHandlerRunningIsFreedAtOnce)
{
    QtHandlerTracker tracker;
    auto widget = std::make_unique<QWidget>();
    QPointer<QWidget> watch = widget.get();
    tracker.retire(std::move(widget));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(tracker.pending(), 0u);
}

TEST(HandlerTracker, AWidgetRetiredUnderHandlersLivesUntilTheOutermostIsOverAndEventsRun)
{
    QtHandlerTracker tracker;
    QPointer<QWidget> watch;
    {
        QtHandlerTracker::Scope outer(tracker);
        {
            QtHandlerTracker::Scope inner(tracker);
            auto widget = std::make_unique<QWidget>();
            watch = widget.get();
            tracker.retire(std::move(widget));
        }
        EXPECT_EQ(tracker.depth(), 1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch.isNull()) << "freed while the outer handler still runs";
    }
    EXPECT_EQ(tracker.depth(), 0);
    // The outermost handler has returned, but the event that carried it may
    // still be running its widget's code.
    EXPECT_FALSE(watch.isNull());
    EXPECT_EQ(tracker.pending(), 1u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(tracker.pending(), 0u);
}

TEST(HandlerTracker, WidgetsStillWaitingAreFreedWithTheTracker)
{
    QPointer<QWidget> waiting;
    QPointer<QWidget> releasing;
    {
        QtHandlerTracker tracker;
        {
            QtHandlerTracker::Scope first(tracker);
            auto widget = std::make_unique<QWidget>();
            releasing = widget.get();
            tracker.retire(std::move(widget));
        }
        QtHandlerTracker::Scope second(tracker);
        auto widget = std::make_unique<QWidget>();
        waiting = widget.get();
        tracker.retire(std::move(widget));
        EXPECT_EQ(tracker.pending(), 2u);
    }
    EXPECT_TRUE(waiting.isNull());
    EXPECT_TRUE(releasing.isNull());
    // The posted release went with the tracker: running events now is safe.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace nubario::testing
