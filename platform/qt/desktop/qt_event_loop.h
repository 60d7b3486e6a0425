// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/services.h"

namespace nubario::platform {

// Nested event processing on the steady clock. Waits sleep in the toolkit's
// dispatcher, woken by an event or by a precise timer armed for the deadline,
// so the process stays idle; QEventLoop::exec is never used for them (it
// drops a quit already posted and returns at once after exit()).
class QtEventLoop final : public EventLoop {
public:
    explicit QtEventLoop(const Clock &clock) : clock_(clock) {}

    // Returns as soon as the steady clock reaches `deadline`, and at once,
    // handling nothing, when it already has.
    void processEventsUntil(double deadline) override;
    // Makes QApplication::exec() return once control is back in it.
    void quit() override;
    [[noreturn]] void endProcess() override;

private:
    const Clock &clock_;
};

} // namespace nubario::platform
