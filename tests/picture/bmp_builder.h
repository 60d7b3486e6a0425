// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nubario::testing {

using Bytes = std::vector<std::byte>;

// Builds Windows bitmaps with every header field open to corruption. The
// header size picks the layout: 12 the OS/2 1.x core header, 16 to 64 the
// OS/2 2.x one, 40 and up the Windows ones, whose masks are written inside
// the header from 52 bytes on and after a 40-byte one for bit fields.
struct BmpBuilder {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t headerBytes = 40;
    std::uint16_t planes = 1;
    std::uint32_t colorsUsed = 0;
    // Red, green, blue, alpha.
    std::array<std::uint32_t, 4> masks{0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, written as B, G, R(, 0)
    Bytes pixels;                        // exactly as stored in the file
    std::optional<std::uint32_t> offset; // default: right after the palette
    bool fileHeader = true;              // false: the bare DIB a metafile holds

    Bytes bytes() const;
};

// Packs rows given top row first, one value per pixel (a palette index, a
// raw 16- or 32-bit value, or 0xRRGGBB for 24 bits), into bottom-up,
// 4-byte-padded storage.
Bytes packRows(std::uint16_t bitsPerPixel, const std::vector<std::vector<std::uint32_t>> &rows);

// "01ff 00" to bytes; blanks are ignored.
Bytes fromHex(std::string_view hex);

} // namespace nubario::testing
