// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nubario::picture::bmp {

// What a bitmap may cost. A balloon is at most 49 x 33 pixels, a few times
// that on a dense screen; the pixel budget is far above any use of it yet
// keeps a decode within a few milliseconds and 8 MiB.
struct BitmapLimits {
    static constexpr std::int64_t maxSide = 8192;
    static constexpr std::int64_t maxPixels = std::int64_t{2048} * 1024;
    // The largest file worth reading: the budget at 32 bits per pixel, with
    // room for headers, a palette and trailing bytes.
    static constexpr std::uint64_t maxFileBytes = 16u << 20;
};

// Decoded pixels as 0xAARRGGBB, top row first, `width` per row.
struct DecodedBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    // True when the file gave an alpha channel (a bit-field alpha mask);
    // otherwise every alpha is 255.
    bool alpha = false;
};

// A Windows bitmap file: the 14-byte file header, then the info header,
// colour table and pixels. Every header (OS/2 1.x and 2.x; 40, 52, 56, 108
// and 124 bytes), 1/2/4/8/16/24/32 bits per pixel, RLE4 and RLE8, bit
// fields; JPEG and PNG inside a bitmap are refused. Offsets in a refusal
// count from the first byte of the file.
Result<DecodedBitmap> decodeBitmapFile(std::span<const std::byte> data);

// A device-independent bitmap as a metafile embeds it: the info header,
// the colour table (RGB entries) and the pixels right after it, without a
// file header. Offsets in a refusal count from the first byte of the DIB.
Result<DecodedBitmap> decodeDib(std::span<const std::byte> data);

} // namespace nubario::picture::bmp
