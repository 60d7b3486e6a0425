// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bmp_builder.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace nubario::testing {

// Valid bitmaps that cost the decoder most, each at the pixel budget (or,
// for the first, far past it), for the tests and the benchmarks.
struct WorstCase {
    const char *name;
    Bytes bytes;
    // 0 when the budget refuses it.
    std::int32_t width;
    std::int32_t height;
    friend void PrintTo(const WorstCase &row, std::ostream *os) { *os << row.name; }
};

std::vector<WorstCase> worstCaseBitmaps();

} // namespace nubario::testing
