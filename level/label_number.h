// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/controls.h"

#include <cstdint>

namespace nubario::level {

// The score and the lives live only as label texts: the decimal form of a
// whole number, with a leading minus sign when negative.
std::int64_t readNumber(const platform::Label &label);
void writeNumber(platform::Label &label, std::int64_t value);

} // namespace nubario::level
