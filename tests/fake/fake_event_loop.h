// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/services.h"
#include "tests/fake/fake_services.h"
#include "tests/fake/fake_window.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nubario::testing {

// A deterministic event loop on the manual clock. Events are the open
// windows' timer ticks and input the test posts; each is delivered at its
// time, one at a time, like a real event queue. Waiting advances the clock
// to the next event instead of sleeping.
class FakeEventLoop final : public platform::EventLoop {
public:
    FakeEventLoop(FakeClock &clock, FakeWindowSystem &windows, FakeMessageBoxes &boxes)
        : clock_(clock), windows_(windows), boxes_(boxes)
    {
    }

    void processEventsUntil(double deadline) override;
    void quit() override { quitRequested_ = true; }
    [[noreturn]] void endProcess() override { throw ProgramEnded{0}; }

    // The main loop: delivers events until `time`, the quit or the end of
    // the process, then leaves the clock at `time` (or where it stopped).
    void runUntil(double time);

    // Input arriving at `time`: `event` runs as the platform delivering it.
    void post(double time, std::function<void()> event);

    // Delivery to a window, as the toolkit does it; nothing reaches a closed
    // window, and no press gets past an open modal box.
    void deliverTick(FakeWindowState &window);
    void deliverPress(FakeWindowState &window, std::size_t controlIndex,
                      const platform::MousePress &press = {});
    void deliverCloseRequest(FakeWindowState &window);

    bool quitRequested() const { return quitRequested_; }
    bool ended() const { return exitStatus_.has_value(); }
    std::optional<int> exitStatus() const { return exitStatus_; }
    int processCalls() const { return processCalls_; }
    // Handlers of all windows now on the stack, and the most there ever were.
    int depth() const { return depth_; }
    int maxDepth() const { return maxDepth_; }
    std::size_t pendingPosted() const { return posted_.size(); }

    // Runs `action` as the platform would at the outermost level, turning
    // the end of the process into a recorded exit status.
    void atTopLevel(const std::function<void()> &action);

private:
    struct Posted {
        double time;
        std::size_t order;
        std::function<void()> event;
    };

    // The earliest event due at or before `limit`, if any.
    bool deliverNextDueBy(double limit);
    std::optional<double> nextEventTime() const;

    FakeClock &clock_;
    FakeWindowSystem &windows_;
    FakeMessageBoxes &boxes_;
    std::vector<Posted> posted_;
    bool quitRequested_ = false;
    std::optional<int> exitStatus_;
    int processCalls_ = 0;
    int depth_ = 0;
    int maxDepth_ = 0;
};

} // namespace nubario::testing
