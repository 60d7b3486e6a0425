// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture/wmf_document.h"

#include <cstdint>

namespace nubario::platform::wmf {

// Field decoding of the pen and brush records. Each returns null when the
// fields are valid, else the Spanish reason.
const char *decodePen(std::uint16_t style, std::int16_t width, Color color, Pen &pen);
const char *decodeBrush(std::uint16_t style, Color color, std::uint16_t hatch, Brush &brush);

} // namespace nubario::platform::wmf
