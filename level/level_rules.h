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
    // Positions count in twips like the sizes, so they sit on the same scale as windowSize.
    platform::TwipPoint puntajePosition;
    platform::TwipPoint vidasPosition;
    std::int16_t startingVelocidad; // twips per tick
    // Both entries keep this below goalScore: 500 against 1000, and 1500 against 2000.
    std::int64_t speedUpScore;
    std::int16_t raisedVelocidad;
    std::int64_t goalScore;
    std::int64_t escapeScorePenalty;
    std::int64_t escapeLifePenalty;
};

enum class Level { One, Two };

// Entry order is the lookup key: rulesFor takes the first entry for Level::One and the second for
// Level::Two, and nothing at compile time would notice a swap.
inline constexpr std::array<LevelRules, 2> kLevelRules{{
    {
        .caption = "Nivel 1",
        .windowSize = {.width = 8280, .height = 5670},
        .puntajePosition = {.x = 120, .y = 4920},
        .vidasPosition = {.x = 6720, .y = 5040},
        .startingVelocidad = 100,
        .speedUpScore = 500,
        .raisedVelocidad = 150,
        .goalScore = 1000,
        .escapeScorePenalty = 10,
        .escapeLifePenalty = 1,
    },
    {
        .caption = "Nivel 2",
        .windowSize = {.width = 6825, .height = 5415},
        .puntajePosition = {.x = 0, .y = 4800},
        .vidasPosition = {.x = 5520, .y = 4800},
        .startingVelocidad = 100,
        .speedUpScore = 1500,
        .raisedVelocidad = 120,
        .goalScore = 2000,
        .escapeScorePenalty = 0,
        .escapeLifePenalty = 1,
    },
}};

constexpr const LevelRules &rulesFor(Level level)
{
    // Whatever is not Level::One gets the second entry, so a new enumerator needs a change here
    // too. The reference points into a table with static storage and never dangles.
    return kLevelRules[level == Level::One ? 0 : 1];
}

} // namespace nubario::level
