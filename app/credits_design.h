// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window_design.h"

#include <array>

namespace nubario::app {

// Control indices of the credits screen, in drawing order (bottom first).
inline constexpr std::size_t kLabel1 = 0;
// The indices are positions in kCreditsControls, so moving an entry there means renumbering here.
// They do not run down the screen: kLabel3 sits at 3360, below kLabel4 at 2280.
inline constexpr std::size_t kLine1 = 1;
inline constexpr std::size_t kLabel2 = 2;
inline constexpr std::size_t kLabel3 = 3;
inline constexpr std::size_t kLabel4 = 4;
// The rules follow the labels they underline because each lies inside a label's box. This one, at
// 1680, crosses kLabel2, which spans 1320 to 1695, and drawing it earlier would put it beneath
// that label.
inline constexpr std::size_t kLine2 = 5;
inline constexpr std::size_t kLine3 = 6;
inline constexpr std::size_t kLine4 = 7;
inline constexpr std::size_t kLabel5 = 8;
inline constexpr std::size_t kLine5 = 9;

// Serves as a single delay although it is a timer period, since the form unloads itself on the
// first tick.
inline constexpr int kCreditsPeriodMs = 10000;

namespace credits_detail {
using namespace platform;
// At 96 dots per inch, 15.75 points come to 21 pixels and the 14.25 of the text font to 19.
inline constexpr FontDesign kTitleFont{.family = "Comic Sans MS", .points = 15.75, .bold = true};
inline constexpr FontDesign kTextFont{.family = "Comic Sans MS", .points = 14.25, .bold = false};
} // namespace credits_detail

// The credits screen's controls as its design lays them out, in drawing
// order: the labels' boxes in twips, the lines' ends.
inline constexpr std::array<platform::ControlDesign, 10> kCreditsControls{{
    platform::LabelDesign{
        .rect = {.left = 0, .top = 240, .width = 5655, .height = 495},
        .text = "  BIENVENIDOS A MI PROYECTO:",
        .font = credits_detail::kTitleFont,
    },
    platform::LineDesign{.from = {.x = 360, .y = 720}, .to = {.x = 5280, .y = 720}},
    platform::LabelDesign{
        .rect = {.left = 120, .top = 1320, .width = 5295, .height = 375},
        .text = "*NOMBRE:EQUIPO NUBARIO",
        .font = credits_detail::kTextFont,
    },
    platform::LabelDesign{
        .rect = {.left = 120, .top = 3360, .width = 5415, .height = 375},
        .text = "*PROFESOR DE MOD 2:DR. CIRRO",
        .font = credits_detail::kTextFont,
    },
    platform::LabelDesign{
        .rect = {.left = 120, .top = 2280, .width = 5535, .height = 495},
        .text = "*HINCHA:DEPORTIVO NUBES",
        .font = credits_detail::kTextFont,
    },
    platform::LineDesign{.from = {.x = 240, .y = 1680}, .to = {.x = 1560, .y = 1680}},
    platform::LineDesign{.from = {.x = 240, .y = 2640}, .to = {.x = 1560, .y = 2640}},
    platform::LineDesign{.from = {.x = 240, .y = 3720}, .to = {.x = 3240, .y = 3720}},
    platform::LabelDesign{
        .rect = {.left = 120, .top = 4320, .width = 5535, .height = 495},
        .text = "*NOMBRE DEL PROYECTO:NUBARIO",
        .font = credits_detail::kTextFont,
    },
    platform::LineDesign{.from = {.x = 240, .y = 4680}, .to = {.x = 3720, .y = 4680}},
}};

constexpr platform::WindowDesign creditsDesign()
{
    using namespace platform;
    // The controls reach 5655 across and 4815 down, inside the 6015 by 5070 client area. A longer
    // text or an added row has to keep within it. With no button among the controls, the timer is
    // what leads on from here.
    return {
        .caption = " ",
        .clientSize = {.width = 6015, .height = 5070},
        .frame = Frame::None,
        .state = WindowState::Maximised,
        .taskBarButton = false,
        .background = SystemColour::ButtonFace,
        .pointer = Pointer::Arrow,
        .icon = false,
        .timerPeriodMs = kCreditsPeriodMs,
        .controls = kCreditsControls,
    };
}

} // namespace nubario::app
