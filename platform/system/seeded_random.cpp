// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/system/seeded_random.h"

namespace nubario::platform {

float SeededRandom::toUnitFloat(std::uint64_t bits)
{
    // 24 bits fit a float's mantissa, so the scaling is exact and the
    // largest value is 1 - 2^-24. Scaling more bits would round up to 1.
    constexpr float scale = 1.0f / 16777216.0f;
    return static_cast<float>(bits >> 40) * scale;
}

float SeededRandom::next()
{
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return toUnitFloat(z);
}

} // namespace nubario::platform
