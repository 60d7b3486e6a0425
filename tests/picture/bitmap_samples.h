// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bmp_builder.h"

#include <cstdint>
#include <vector>

namespace nubario::testing {

constexpr std::uint32_t kRedRgb = 0xFF0000;
constexpr std::uint32_t kGreenRgb = 0x00FF00;
constexpr std::uint32_t kBlueRgb = 0x0000FF;
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;

using Rows = std::vector<std::vector<std::uint32_t>>;

// 3 x 2 pixels, top row first: red green blue / white red green. Inline, so
// that they are ready before any table of another file is built from them.
inline const Rows kColours = {
    {kRedRgb, kGreenRgb, kBlueRgb},
    {kWhiteRgb, kRedRgb, kGreenRgb},
};
// The palette and indices that draw kColours.
inline const std::vector<std::uint32_t> kPalette = {kRedRgb, kGreenRgb, kBlueRgb, kWhiteRgb};
inline const Rows kIndices = {{0, 1, 2}, {3, 0, 1}};

// kColours at 24 or 32 bits per pixel.
BmpBuilder direct(std::uint16_t bits);
// kColours through kPalette, the palette as long as the depth allows.
BmpBuilder indexed(std::uint16_t bits, std::uint32_t headerBytes = 40);
// kColours as RLE8 and RLE4 streams.
BmpBuilder rle8();
BmpBuilder rle4();

} // namespace nubario::testing
