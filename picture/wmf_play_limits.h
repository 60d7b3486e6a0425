// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

#include <cstdint>

// Where the player leaves its plain path for a slower one, which the work
// meter charges for: one home for both, so the estimate follows the drawing.
namespace nubario::picture::wmf::playLimits {

// A shape reaching more than this many target sizes past the target is cut
// to it before it is drawn.
constexpr double kBoundingFactor = 4;

// Glyphs whose em, stretched, is more than this many times the target's
// larger side are laid out but not drawn: each would cost as much as a
// shape filling the target, and shows no letter there.
constexpr double kLargestGlyphFactor = 4;

// A pen wider than this many target sizes is stroked as a filled outline.
constexpr double kWidePenFactor = 1;

// The ternary raster operations painted without reading the target: the
// fills, the no-op, and `copy` (the brush's for PATBLT, the source's for a
// blit); every other one combines with the target pixel by pixel.
constexpr bool paintsWithoutReading(std::uint8_t code, std::uint8_t copy)
{
    return code == copy || code == rop3::Blackness || code == rop3::Whiteness || code == rop3::Nop;
}

} // namespace nubario::picture::wmf::playLimits
