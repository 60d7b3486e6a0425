// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/byte_view.h"
#include "picture/picture_result.h"

#include <array>
#include <cstdint>
#include <optional>

namespace nubario::picture::bmp {

enum class BitmapCoding { Plain, Rle8, Rle4, BitFields };

// A colour mask of a bit-field pixel: its lowest bit and its width.
struct ChannelMask {
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;
};

// Everything the pixel decoder needs, read from the headers and checked
// against the data's real size: dimensions within BitmapLimits, a depth the
// coding allows, a colour table and a first pixel byte inside the data.
struct BitmapLayout {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows, whatever the direction
    bool topDown = false;
    std::uint16_t bitsPerPixel = 0;
    BitmapCoding coding = BitmapCoding::Plain;
    std::array<ChannelMask, 4> masks{}; // red, green, blue, alpha
    bool alpha = false;
    std::uint64_t paletteAt = 0;
    std::uint32_t paletteEntries = 0; // those a pixel can name
    std::uint64_t paletteEntryBytes = 4;
    std::uint64_t pixelsAt = 0;
};

// Reads the info header at `infoAt`. The pixels start at `pixelOffset` when
// a file header gives it, else right after the colour table.
Result<BitmapLayout> readBitmapLayout(const ByteView &bytes, std::uint64_t infoAt,
                                      std::optional<std::uint64_t> pixelOffset);

} // namespace nubario::picture::bmp
