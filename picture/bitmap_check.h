// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace nubario::platform {

struct BitmapLimits {
    static constexpr std::int64_t maxSide = 8192;
    static constexpr std::int64_t maxPixels = std::int64_t{4096} * 4096;
};

struct BitmapSize {
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive; top-down files included
};

// Checks a Windows bitmap's headers, palette and pixel data against the
// file's real size before any decoder sees it: a truncated file, a pixel
// offset past the end, an RLE stream that overruns the image or stops short
// of its end mark, and absurd dimensions all fail here.
Result<BitmapSize> checkBitmap(std::span<const std::byte> data);

} // namespace nubario::platform
