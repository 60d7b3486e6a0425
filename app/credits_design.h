// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window_design.h"

#include <array>

namespace nubario::app {

// Control indices of the credits screen, in drawing order (bottom first).
inline constexpr std::size_t kLabel1 = 0;
inline constexpr std::size_t kLine1 = 1;
inline constexpr std::size_t kLabel2 = 2;
inline constexpr std::size_t kLabel3 = 3;
inline constexpr std::size_t kLabel4 = 4;
inline constexpr std::size_t kLine2 = 5;
inline constexpr std::size_t kLine3 = 6;
inline constexpr std::size_t kLine4 = 7;
inline constexpr std::size_t kLabel5 = 8;
inline constexpr std::size_t kLine5 = 9;

inline constexpr int kCreditsPeriodMs = 10000;

namespace credits_detail {
using namespace platform;
inline constexpr FontDesign kTitleFont{"Comic Sans MS", 15.75, true};
inline constexpr FontDesign kTextFont{"Comic Sans MS", 14.25, false};
} // namespace credits_detail

inline constexpr std::array<platform::ControlDesign, 10> kCreditsControls{{
    platform::LabelDesign{
        {0, 240, 5655, 495}, "  BIENVENIDOS A MI PROYECTO:", credits_detail::kTitleFont},
    platform::LineDesign{{360, 720}, {5280, 720}},
    platform::LabelDesign{
        {120, 1320, 5295, 375}, "*NOMBRE:EQUIPO NUBARIO", credits_detail::kTextFont},
    platform::LabelDesign{
        {120, 3360, 5415, 375}, "*PROFESOR DE MOD 2:DR. CIRRO", credits_detail::kTextFont},
    platform::LabelDesign{
        {120, 2280, 5535, 495}, "*HINCHA:DEPORTIVO NUBES", credits_detail::kTextFont},
    platform::LineDesign{{240, 1680}, {1560, 1680}},
    platform::LineDesign{{240, 2640}, {1560, 2640}},
    platform::LineDesign{{240, 3720}, {3240, 3720}},
    platform::LabelDesign{
        {120, 4320, 5535, 495}, "*NOMBRE DEL PROYECTO:NUBARIO", credits_detail::kTextFont},
    platform::LineDesign{{240, 4680}, {3720, 4680}},
}};

constexpr platform::WindowDesign creditsDesign()
{
    using namespace platform;
    WindowDesign design;
    design.caption = " ";
    design.clientSize = {6015, 5070};
    design.frame = Frame::None;
    design.state = WindowState::Maximised;
    design.taskBarButton = false;
    design.background = SystemColour::ButtonFace;
    design.pointer = Pointer::Arrow;
    design.icon = false;
    design.timerPeriodMs = kCreditsPeriodMs;
    design.controls = kCreditsControls;
    return design;
}

} // namespace nubario::app
