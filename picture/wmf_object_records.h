// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"
#include "picture/wmf_document.h"

#include <cstdint>

namespace nubario::picture::wmf {

// Field decoding of the pen and brush records; the reason carries no
// position, the record holding the fields gives it.
Result<Pen> decodePen(std::uint16_t style, std::int16_t width, Color color);
Result<Brush> decodeBrush(std::uint16_t style, Color color, std::uint16_t hatch);

} // namespace nubario::picture::wmf
