// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace nubario::level {

// Every value in which the two level windows differ, apart from the tick's
// message texts.
struct LevelRules {
    std::string_view caption;
    platform::TwipSize windowSize; // client area at load
    platform::TwipPoint puntajePosition;
    platform::TwipPoint vidasPosition;
    std::int16_t startingVelocidad; // twips per tick
    std::int64_t speedUpScore;
    std::int16_t raisedVelocidad;
    std::int64_t goalScore;
    std::int64_t escapeScorePenalty;
    std::int64_t escapeLifePenalty;
};

enum class Level { One, Two };

inline constexpr std::array<LevelRules, 2> kLevelRules{{
    {"Nivel 1", {8280, 5670}, {120, 4920}, {6720, 5040}, 100, 500, 150, 1000, 10, 1},
    {"Nivel 2", {6825, 5415}, {0, 4800}, {5520, 4800}, 100, 1500, 120, 2000, 0, 1},
}};

constexpr const LevelRules &rulesFor(Level level)
{
    return kLevelRules[level == Level::One ? 0 : 1];
}

} // namespace nubario::level
