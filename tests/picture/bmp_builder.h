// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace nubario::test {

// Builds Windows bitmaps with every header field open to corruption.
struct BmpBuilder {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t headerBytes = 40;
    std::uint16_t planes = 1;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, written as B, G, R, 0
    QByteArray pixels;                   // exactly as stored in the file
    std::optional<std::uint32_t> offset; // default: right after the palette

    QByteArray bytes() const;
};

// Packs rows given top row first, one value per pixel (a palette index, or
// 0xRRGGBB for 24 and 32 bits), into bottom-up, 4-byte-padded storage.
QByteArray packRows(std::uint16_t bitsPerPixel,
                    const std::vector<std::vector<std::uint32_t>> &rows);

} // namespace nubario::test
