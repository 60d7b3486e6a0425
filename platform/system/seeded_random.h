// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/services.h"

#include <cstdint>

namespace nubario::platform {

// SplitMix64: small, fast, and every seed gives a well-mixed sequence, so
// seeds one microsecond apart still draw unrelated values.
class SeededRandom final : public Random {
public:
    void seed(std::uint64_t seed) override { state_ = seed; }
    float next() override;

    // The top 24 bits of a draw as a float in [0, 1): exact, so never 1.
    static float toUnitFloat(std::uint64_t bits);

private:
    std::uint64_t state_ = 0;
};

} // namespace nubario::platform
