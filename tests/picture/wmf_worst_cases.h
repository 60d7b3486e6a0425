// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bmp_builder.h"

#include <ostream>
#include <span>

namespace nubario::testing {

// Small files that cost the most to draw: shared by the tests, which check
// each is drawn right or refused with its reason, and the benchmark, which
// measures what each costs at balloon size.
struct WmfWorstCase {
    const char *name;
    Bytes (*build)();
    // Null when the file must be accepted, else the byte offset where the
    // work budget runs out.
    const char *refusal;
    friend void PrintTo(const WmfWorstCase &row, std::ostream *os) { *os << row.name; }
};

std::span<const WmfWorstCase> worstCases();
// The same for text, on a desktop's font set.
std::span<const WmfWorstCase> textWorstCases();

} // namespace nubario::testing
