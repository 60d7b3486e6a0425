// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "tests/fake/fake_event_loop.h"

#include <algorithm>
#include <limits>

namespace nubario::testing {

namespace {

// Delivers timer ticks and posted input one at a time on the manual clock. The outer loop,
// runUntil, moves the clock to the next event and delivers it through atTopLevel, which turns a
// thrown ProgramEnded into an exit status. A handler may wait by calling processEventsUntil, which
// delivers further events nested inside it. Ticks and posts share one order counter, which settles
// ties in time. This guard counts a running handler and uncounts it even when the handler throws.
struct Running {
    int &count;
    explicit Running(int &c) : count(c) { ++count; }
    ~Running() { --count; }
};

} // namespace

void FakeEventLoop::post(double time, std::function<void()> event)
{
    posted_.push_back({time, windows_.nextOrder(), std::move(event)});
}

std::optional<double> FakeEventLoop::nextEventTime() const
{
    std::optional<double> next;
    for (const auto &window : windows_.unclosed()) {
        // A window inside its own tick is passed over: its next tick is set only after the handler
        // returns, so a nested wait would otherwise find the same tick due again and again.
        if (window->isOpen() && window->timerPeriodMs > 0 && !window->inTick) {
            next = std::min(next.value_or(window->nextTick), window->nextTick);
        }
    }
    for (const Posted &event : posted_) {
        next = std::min(next.value_or(event.time), event.time);
    }
    return next;
}

bool FakeEventLoop::deliverNextDueBy(double limit)
{
    // Earliest by time, then by the order in which they were queued.
    std::shared_ptr<FakeWindowState> tickWindow;
    double bestTime = std::numeric_limits<double>::infinity();
    std::size_t bestOrder = std::numeric_limits<std::size_t>::max();
    for (const auto &window : windows_.unclosed()) {
        if (!window->isOpen() || window->timerPeriodMs == 0 || window->inTick) {
            continue;
        }
        if (window->nextTick < bestTime ||
            (window->nextTick == bestTime && window->tickOrder < bestOrder)) {
            bestTime = window->nextTick;
            bestOrder = window->tickOrder;
            tickWindow = window;
        }
    }
    auto postedIt = posted_.end();
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        // A post must beat the best tick to be chosen, so a set postedIt also means that no tick
        // goes first. With a tick at 10.0, order 4, and a post at 10.0, order 7, the tick wins.
        if (it->time < bestTime || (it->time == bestTime && it->order < bestOrder)) {
            bestTime = it->time;
            bestOrder = it->order;
            postedIt = it;
        }
    }
    // With nothing queued the best time is still infinity, which exceeds a finite limit, so the
    // null tickWindow is not reached.
    if (bestTime > limit) {
        return false;
    }

    if (postedIt != posted_.end()) {
        // The event leaves the queue before it runs, because it may post more or wait in a nested
        // loop, which would invalidate the iterator or deliver it twice.
        const std::function<void()> event = std::move(postedIt->event);
        posted_.erase(postedIt);
        event();
        return true;
    }
    deliverTick(*tickWindow);
    return true;
}

void FakeEventLoop::deliverTick(FakeWindowState &window)
{
    if (!window.isOpen()) {
        return;
    }
    ++window.ticks;
    {
        Running running(window.handlersRunning);
        Running depth(depth_);
        maxDepth_ = std::max(maxDepth_, depth_);
        // The earlier value is put back, not plain false, so a tick delivered directly inside
        // another leaves the outer one still marked.
        const bool wasInTick = window.inTick;
        struct InTick {
            FakeWindowState &w;
            bool restore;
            ~InTick() { w.inTick = restore; }
        } inTick{window, wasInTick};
        window.inTick = true;
        window.events->timerTick();
    }
    // A late tick fires once and the timer goes on from now: missed periods
    // are not made up.
    const double period = window.timerPeriodMs / 1000.0;
    // With a 250 ms period, a tick due at 1.0 whose handler ends at 1.6 would next fall at 1.25;
    // that has passed, so it becomes 1.85.
    window.nextTick += period;
    if (window.nextTick <= clock_.now()) {
        window.nextTick = clock_.now() + period;
    }
    window.tickOrder = windows_.nextOrder();
}

void FakeEventLoop::deliverPress(FakeWindowState &window, std::size_t controlIndex,
                                 const platform::MousePress &press)
{
    // An open box holds back presses and close requests, but deliverTick has no such check, so
    // timers run on behind it.
    if (!window.isOpen() || boxes_.isOpen()) {
        return;
    }
    Running running(window.handlersRunning);
    Running depth(depth_);
    maxDepth_ = std::max(maxDepth_, depth_);
    window.events->imagePressed(controlIndex, press);
}

void FakeEventLoop::deliverCloseRequest(FakeWindowState &window)
{
    if (!window.isOpen() || boxes_.isOpen()) {
        return;
    }
    Running running(window.handlersRunning);
    Running depth(depth_);
    maxDepth_ = std::max(maxDepth_, depth_);
    window.events->closeRequested();
}

void FakeEventLoop::processEventsUntil(double deadline)
{
    ++processCalls_;
    if (clock_.now() >= deadline) {
        return;
    }
    // The clock is read afresh after each handler: time that passed inside
    // one (a nested wait, a slow file) makes further events pending.
    bool handled = false;
    while (deliverNextDueBy(clock_.now())) {
        handled = true;
    }
    // Returns before the deadline once anything was handled, so a caller who wants the whole wait
    // must call again.
    if (handled) {
        return;
    }
    // Nothing pending: block until the next event or the deadline.
    const double wake = std::min(nextEventTime().value_or(deadline), deadline);
    if (wake > clock_.now()) {
        clock_.set(wake);
    }
    while (deliverNextDueBy(clock_.now())) {
    }
}

void FakeEventLoop::atTopLevel(const std::function<void()> &action)
{
    if (ended()) {
        return;
    }
    try {
        action();
    } catch (const ProgramEnded &end) {
        exitStatus_ = end.status;
    }
}

void FakeEventLoop::runUntil(double time)
{
    while (!ended() && !quitRequested_) {
        const std::optional<double> next = nextEventTime();
        if (!next || *next > time) {
            break;
        }
        // An event can be overdue when a handler spent time on the clock; it is delivered late and
        // the clock is not set back.
        if (*next > clock_.now()) {
            clock_.set(*next);
        }
        const double limit = clock_.now();
        atTopLevel([&] { deliverNextDueBy(limit); });
    }
    if (!ended() && !quitRequested_ && clock_.now() < time) {
        clock_.set(time);
    }
}

} // namespace nubario::testing
