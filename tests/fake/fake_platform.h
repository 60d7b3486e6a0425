// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/platform.h"
#include "tests/fake/fake_event_loop.h"
#include "tests/fake/fake_services.h"
#include "tests/fake/fake_window.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace nubario::testing {

// Picture files by name; a name in `missing` fails to load, which ends the
// program with status 1 as the real platform does after its error message.
class FakePictureFiles final : public platform::PictureFiles {
public:
    platform::PictureRef load(std::string_view fileName) override;

    std::set<std::string, std::less<>> missing;
    // Runs at each load, before it succeeds or fails; reading a file takes
    // time, which a test can spend here on the clock.
    std::function<void(std::string_view)> onLoad;
    std::map<std::string, int, std::less<>> loads;
    std::string lastError;
};

// The whole deterministic stand-in, ready to hand to the game.
struct FakePlatform {
    FakeClock clock;
    FakeRandom random;
    FakeMessageBoxes boxes{clock};
    FakeWindowSystem windows{clock};
    FakeEventLoop loop{clock, windows, boxes};
    FakePictureFiles pictures;
    platform::Platform services{windows, boxes, loop, clock, random, pictures};
};

} // namespace nubario::testing
