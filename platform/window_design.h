// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/geometry.h"
#include "platform/picture.h"

#include <span>
#include <string_view>
#include <variant>

namespace nubario::platform {

enum class Frame { Resizable, None };
enum class WindowState { Normal, Maximised };
enum class Pointer { Arrow, BullsEye };

// System colours a window can be painted with.
enum class SystemColour {
    ActiveTitleText, // index 9: white in the standard schemes
    ButtonFace,      // the toolkit's default window background
};

enum class Alignment { Left, Right };

struct FontDesign {
    std::string_view family;
    double points = 0;
    bool bold = false;
};

struct LabelDesign {
    TwipRect rect;
    std::string_view text;
    FontDesign font;
    Alignment alignment = Alignment::Left;
    // What screen readers call the label, which they read its text under;
    // empty: the text is its name.
    std::string_view spokenName{};
};

struct ImageDesign {
    TwipRect rect;
    EmbeddedPicture picture = EmbeddedPicture::Balloon;
    // What screen readers call the image, followed by its tag while it has
    // one; empty: they do not see it.
    std::string_view spokenName{};
};

// Decoration only: screen readers do not see lines.
struct LineDesign {
    TwipPoint from;
    TwipPoint to;
};

using ControlDesign = std::variant<LabelDesign, ImageDesign, LineDesign>;

// Everything a window is created from. `controls` is in drawing order, the
// bottom-most first; presses go to the front-most control under the pointer,
// that is the last one in this list that covers the point.
struct WindowDesign {
    std::string_view caption;
    TwipSize clientSize;
    Frame frame = Frame::Resizable;
    WindowState state = WindowState::Normal;
    bool taskBarButton = true;
    SystemColour background = SystemColour::ButtonFace;
    Pointer pointer = Pointer::Arrow;
    bool icon = false;
    // 0: the window has no timer.
    int timerPeriodMs = 0;
    std::span<const ControlDesign> controls;
};

} // namespace nubario::platform
