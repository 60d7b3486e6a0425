// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/services.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace nubario::testing {

// Thrown by the stand-in where the real platform ends the process, so the
// test regains control with the exit status.
struct ProgramEnded {
    int status = 0;
};

// Time only moves when the test or the stand-in's event loop moves it.
class FakeClock final : public platform::Clock {
public:
    std::uint64_t timeOfDay() const override
    {
        return kEpochMicros + static_cast<std::uint64_t>(std::llround(now_ * 1e6));
    }
    double steadySeconds() const override { return now_; }

    double now() const { return now_; }
    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    static constexpr std::uint64_t kEpochMicros = 1'700'000'000'000'000ull;
    double now_ = 0;
};

// Draws come from a script; once it runs dry, from `fallback`.
class FakeRandom final : public platform::Random {
public:
    void seed(std::uint64_t seed) override
    {
        seeds.push_back(seed);
        calls.push_back('s');
    }
    float next() override
    {
        ++drawCount;
        calls.push_back('d');
        if (draws.empty()) {
            return fallback;
        }
        const float r = draws.front();
        draws.pop_front();
        return r;
    }

    std::deque<float> draws;
    float fallback = 0.5f;
    std::vector<std::uint64_t> seeds;
    int drawCount = 0;
    // Every call in order: 's' for a seed, 'd' for a draw.
    std::string calls;
};

struct ShownBox {
    std::string text;
    platform::Buttons buttons;
    platform::Icon icon;
    double time;
};

// Records every box. Answers come from `answerer` when set, else OK for an
// OK box and the next of `yesNoAnswers` (No once they run out).
class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    explicit FakeMessageBoxes(const FakeClock &clock) : clock_(clock) {}

    platform::Answer show(std::string_view text, platform::Buttons buttons,
                          platform::Icon icon) override;

    bool isOpen() const { return openDepth_ > 0; }
    std::vector<std::string> texts() const;

    std::vector<ShownBox> shown;
    std::deque<platform::Answer> yesNoAnswers;
    // Runs while the box is open; may act as the user or the clock would.
    std::function<platform::Answer(const ShownBox &)> answerer;

private:
    const FakeClock &clock_;
    int openDepth_ = 0;
};

} // namespace nubario::testing
