// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/bitmap_decoder.h"
#include "picture/byte_view.h"
#include "picture/picture_result.h"
#include "picture/wmf_palette.h"

#include <cstdint>

namespace nubario::picture::wmf {

// The fields before a device bitmap's rows.
constexpr std::uint64_t kBitmap16FieldBytes = 10;

// An old-style device bitmap (BITMAP16): type, width, height, bytes a row,
// planes, bits per pixel, then its rows, top row first.
struct DeviceBitmap {
    bmp::DecodedBitmap bitmap;
    // One bit a pixel, decoded black (0) and white (1): the device colours
    // it takes are the text and background colours where it draws.
    bool monochrome = false;
};

// The object's fields at `at`, its rows at `bitsAt`, everything before
// `end`. 1, 4 (the sixteen colours of a colour device), 8 (the system
// palette over `palette`), 16 (5-5-5), 24 and 32 bits per pixel, one
// plane. Offsets in a refusal count from the first byte of `bytes`.
Result<DeviceBitmap> decodeBitmap16(const ByteView &bytes, std::uint64_t at, std::uint64_t bitsAt,
                                    std::uint64_t end, const Palette &palette);

} // namespace nubario::picture::wmf
