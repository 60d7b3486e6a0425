// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>
#include <string_view>

namespace nubario::platform {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Question };
enum class Answer { Ok, Yes, No };

// Modal boxes captioned with the program's title; the first button is the
// default.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Returns only once the user has answered. Events other than the user's
    // input to the blocked windows (timers of other windows, paints) may run
    // meanwhile.
    virtual Answer show(std::string_view text, Buttons buttons, Icon icon) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // A fine-grained time of day (microseconds), as a seed.
    virtual std::uint64_t timeOfDay() const = 0;
    // Seconds that only move forward.
    virtual double steadySeconds() const = 0;
};

class Random {
public:
    virtual ~Random() = default;
    virtual void seed(std::uint64_t seed) = 0;
    // 0 <= r < 1.
    virtual float next() = 0;
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs the handler of every pending event to its end. When none is
    // pending, blocks until one arrives or the steady clock reaches
    // `deadline`, whichever is first, and handles what arrived.
    virtual void processEventsUntil(double deadline) = 0;
    // Leaves the main event loop once control is back in it.
    virtual void quit() = 0;
    // Ends the process now: nothing of the program runs afterwards.
    [[noreturn]] virtual void endProcess() = 0;
};

// Shortest timer period the platform delivers: about 18 ticks a second.
// Shorter periods are stretched to this; longer ones are kept.
// 55 ms, the PC clock's tick, is the pace the speeds in twips per tick were made for.
inline constexpr int kTimerGranularityMs = 55;

constexpr int effectiveTimerPeriod(int requestedMs)
{
    return requestedMs < kTimerGranularityMs ? kTimerGranularityMs : requestedMs;
}

} // namespace nubario::platform
