// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/window_design.h"

#include <cstddef>
#include <memory>

namespace nubario::platform {

enum class MouseButton { Left, Right, Middle, Other };

// Which modifier keys were held; a bit set of Modifier values.
enum class Modifier : unsigned { None = 0, Shift = 1, Control = 2, Alt = 4 };

struct MousePress {
    MouseButton button = MouseButton::Left;
    unsigned modifiers = 0;
    TwipPoint position; // inside the pressed control
};

// What a window reports to the game. Called on the event-loop thread only,
// never after the window has been closed.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void timerTick() = 0;
    // `controlIndex` indexes WindowDesign::controls; only image controls
    // report presses.
    virtual void imagePressed(std::size_t controlIndex, const MousePress &press) = 0;
    // The user's close command (close box, window manager shortcut). The
    // window stays open until the game closes it.
    virtual void closeRequested() = 0;
};

class Window {
public:
    // Destroying a window closes it if it is still open. It may happen while
    // an event handler of this very window is still on the stack, so the
    // platform defers freeing what the toolkit still uses.
    virtual ~Window() = default;

    // Displays the window with its design state and start position.
    virtual void show() = 0;

    // Takes the window off the screen and stops its timer and its events at
    // once: no tick or press is delivered after this returns, not even one
    // already due. Controls stay readable until the window is destroyed.
    virtual void close() = 0;

    // Current outer size, frame and title bar included.
    virtual TwipSize outerSize() const = 0;

    // The controls, by their index in WindowDesign::controls.
    virtual Label &label(std::size_t controlIndex) = 0;
    virtual ImageControl &image(std::size_t controlIndex) = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Creates the window and its controls from `design`, not yet shown; its
    // timer, if any, starts counting now. `events` must outlive the window.
    virtual std::unique_ptr<Window> createWindow(const WindowDesign &design,
                                                 WindowEvents &events) = 0;
};

} // namespace nubario::platform
