// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "level/level_rules.h"
#include "platform/window_design.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace nubario::level {

enum class Balloon { Globo1, Globo2, Globo3 };

// Control indices of a level window, in drawing order: `vidas` at the back,
// `globo1` in front.
inline constexpr std::size_t kVidas = 0;
inline constexpr std::size_t kPuntaje = 1;
inline constexpr std::size_t kGlobo2 = 2;
inline constexpr std::size_t kGlobo3 = 3;
inline constexpr std::size_t kGlobo1 = 4;

constexpr std::size_t controlIndex(Balloon balloon)
{
    switch (balloon) {
    case Balloon::Globo1:
        return kGlobo1;
    case Balloon::Globo2:
        return kGlobo2;
    case Balloon::Globo3:
        return kGlobo3;
    }
    return kGlobo1;
}

inline constexpr platform::TwipRect kGlobo1Rect{2160, 3600, 735, 495};
inline constexpr platform::TwipRect kGlobo2Rect{5160, 3000, 615, 495};
inline constexpr platform::TwipRect kGlobo3Rect{120, 2280, 615, 495};
inline constexpr platform::TwipSize kLabelSize{1215, 495};

// What a screen reader calls the labels and the balloons; a bonus balloon's
// tag follows the balloon's name ("globo bonus").
inline constexpr std::string_view kVidasSpokenName = "Vidas";
inline constexpr std::string_view kPuntajeSpokenName = "Puntaje";
inline constexpr std::string_view kBalloonSpokenName = "globo";

// Asked for by the design; the platform delivers its own granularity.
inline constexpr int kTimer1PeriodMs = 1;

constexpr std::array<platform::ControlDesign, 5> levelControls(const LevelRules &rules)
{
    using namespace platform;
    constexpr FontDesign labelFont{"MS Sans Serif", 18, true};
    return {{
        LabelDesign{
            {rules.vidasPosition.x, rules.vidasPosition.y, kLabelSize.width, kLabelSize.height},
            "5",
            labelFont,
            Alignment::Right,
            kVidasSpokenName},
        LabelDesign{
            {rules.puntajePosition.x, rules.puntajePosition.y, kLabelSize.width, kLabelSize.height},
            "0",
            labelFont,
            Alignment::Right,
            kPuntajeSpokenName},
        ImageDesign{kGlobo2Rect, EmbeddedPicture::Balloon, kBalloonSpokenName},
        ImageDesign{kGlobo3Rect, EmbeddedPicture::Balloon, kBalloonSpokenName},
        ImageDesign{kGlobo1Rect, EmbeddedPicture::Balloon, kBalloonSpokenName},
    }};
}

inline constexpr std::array<platform::ControlDesign, 5> kLevel1Controls =
    levelControls(rulesFor(Level::One));
inline constexpr std::array<platform::ControlDesign, 5> kLevel2Controls =
    levelControls(rulesFor(Level::Two));

constexpr platform::WindowDesign windowDesign(Level level)
{
    using namespace platform;
    const LevelRules &rules = rulesFor(level);
    WindowDesign design;
    design.caption = rules.caption;
    design.clientSize = rules.windowSize;
    design.frame = Frame::Resizable;
    design.state = WindowState::Normal;
    design.taskBarButton = true;
    design.background = SystemColour::ActiveTitleText;
    design.pointer = Pointer::BullsEye;
    design.icon = true;
    design.timerPeriodMs = kTimer1PeriodMs;
    design.controls = level == Level::One ? std::span<const ControlDesign>(kLevel1Controls)
                                          : std::span<const ControlDesign>(kLevel2Controls);
    return design;
}

} // namespace nubario::level
