// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "app/game_forms.h"
#include "tests/level/game_test_support.h"

#include <memory>

namespace nubario::testing {

// The whole game on the stand-in: the credits screen and both levels.
class AppTest : public GameTest {
protected:
    AppTest() { flow = std::make_unique<flow::WindowFlow>(fake.services, app::createGameForm); }

    // Start-up as `main` does it, outside any handler.
    void startUp()
    {
        fake.loop.atTopLevel([&] { app::startUp(*flow); });
    }
};

} // namespace nubario::testing
