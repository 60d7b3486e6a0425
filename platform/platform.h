// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture.h"
#include "platform/services.h"
#include "platform/window.h"

namespace nubario::platform {

// The services the game runs on. Not owned: the platform outlives the game.
struct Platform {
    WindowSystem &windows;
    MessageBoxes &messages;
    EventLoop &events;
    Clock &clock;
    Random &random;
    PictureFiles &pictures;
};

} // namespace nubario::platform
