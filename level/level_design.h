// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "level/level_rules.h"
#include "platform/window_design.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace nubario::level {

// Describes both level windows as compile-time data: control indices, balloon and label sizes, and
// the design handed to the platform. windowDesign() takes the caption, size and label positions
// from the level's rules, while everything else is the same for both levels. The index constants
// and the order of the list in levelControls() must agree, because the game finds its labels and
// balloons by index.
enum class Balloon { Globo1, Globo2, Globo3 };

// Control indices of a level window, in drawing order: `vidas` at the back,
// `globo1` in front.
inline constexpr std::size_t kVidas = 0;
inline constexpr std::size_t kPuntaje = 1;
inline constexpr std::size_t kGlobo2 = 2;
inline constexpr std::size_t kGlobo3 = 3;
inline constexpr std::size_t kGlobo1 = 4;

// Needed because the enumerator's value is not the control index: Globo1 has value 0 but sits at
// index 4, the last one drawn.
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
    // Reached only by a value outside the enumerators, which falls back to the first balloon.
    return kGlobo1;
}

// At 15 twips to the pixel (96 dpi), 735 x 495 is 49 x 33 pixels; the other two balloons are 615
// wide, or 41 pixels.
inline constexpr platform::TwipRect kGlobo1Rect{
    .left = 2160, .top = 3600, .width = 735, .height = 495};
inline constexpr platform::TwipRect kGlobo2Rect{
    .left = 5160, .top = 3000, .width = 615, .height = 495};
inline constexpr platform::TwipRect kGlobo3Rect{
    .left = 120, .top = 2280, .width = 615, .height = 495};
inline constexpr platform::TwipSize kLabelSize{.width = 1215, .height = 495};

// What a screen reader calls the labels and the balloons, each balloon by its
// number so that a listener can tell them apart; a bonus balloon's tag
// follows the balloon's name ("globo 2 bonus").
inline constexpr std::string_view kVidasSpokenName = "Vidas";
inline constexpr std::string_view kPuntajeSpokenName = "Puntaje";
inline constexpr std::string_view kGlobo1SpokenName = "globo 1";
inline constexpr std::string_view kGlobo2SpokenName = "globo 2";
inline constexpr std::string_view kGlobo3SpokenName = "globo 3";

// Asked for by the design; the platform delivers its own granularity.
inline constexpr int kTimer1PeriodMs = 1;

// Only the two label positions depend on the rules. The label texts are also the starting values
// of the game, 5 lives and a score of 0, since the score and lives are kept nowhere else. They
// must therefore parse as whole numbers.
constexpr std::array<platform::ControlDesign, 5> levelControls(const LevelRules &rules)
{
    using namespace platform;
    constexpr FontDesign labelFont{.family = "MS Sans Serif", .points = 18, .bold = true};
    const auto labelAt = [](TwipPoint position) {
        return TwipRect{.left = position.x,
                        .top = position.y,
                        .width = kLabelSize.width,
                        .height = kLabelSize.height};
    };
    // Each entry's place here is its control index, so moving one means changing its constant as
    // well: the labels take 0 and 1, then globo 2, globo 3 and globo 1 take 2, 3 and 4.
    return {{
        LabelDesign{.rect = labelAt(rules.vidasPosition),
                    .text = "5",
                    .font = labelFont,
                    .alignment = Alignment::Right,
                    .spokenName = kVidasSpokenName},
        LabelDesign{.rect = labelAt(rules.puntajePosition),
                    .text = "0",
                    .font = labelFont,
                    .alignment = Alignment::Right,
                    .spokenName = kPuntajeSpokenName},
        ImageDesign{.rect = kGlobo2Rect,
                    .picture = EmbeddedPicture::Balloon,
                    .spokenName = kGlobo2SpokenName},
        ImageDesign{.rect = kGlobo3Rect,
                    .picture = EmbeddedPicture::Balloon,
                    .spokenName = kGlobo3SpokenName},
        ImageDesign{.rect = kGlobo1Rect,
                    .picture = EmbeddedPicture::Balloon,
                    .spokenName = kGlobo1SpokenName},
    }};
}

// These arrays have static storage, so the span that windowDesign() returns stays valid after the
// call; a local array would leave it dangling.
inline constexpr std::array<platform::ControlDesign, 5> kLevel1Controls =
    levelControls(rulesFor(Level::One));
inline constexpr std::array<platform::ControlDesign, 5> kLevel2Controls =
    levelControls(rulesFor(Level::Two));

constexpr platform::WindowDesign windowDesign(Level level)
{
    using namespace platform;
    const LevelRules &rules = rulesFor(level);
    return {
        .caption = rules.caption,
        .clientSize = rules.windowSize,
        .frame = Frame::Resizable,
        .state = WindowState::Normal,
        .taskBarButton = true,
        .background = SystemColour::ActiveTitleText,
        .pointer = Pointer::BullsEye,
        .icon = true,
        .timerPeriodMs = kTimer1PeriodMs,
        .controls = level == Level::One ? std::span<const ControlDesign>(kLevel1Controls)
                                        : std::span<const ControlDesign>(kLevel2Controls),
    };
}

} // namespace nubario::level
