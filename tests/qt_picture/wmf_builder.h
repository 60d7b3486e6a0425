// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/little_endian.h"
#include "picture/wmf_functions.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace nubario::testing {

namespace fn = picture::wmf::fn;

// Builds placeable metafiles word by word, valid by default, with every
// header field and record size open to corruption.
struct WmfBuilder {
    bool placeable = true; // false writes no placeable header at all
    std::uint32_t key = picture::wmf::kPlaceableKey;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 100;
    std::int16_t bottom = 100;
    std::uint16_t unitsPerInch = 1440;
    std::optional<std::uint16_t> checksum; // computed when empty
    std::uint16_t type = 1;
    std::uint16_t headerWords = 9;
    std::uint16_t version = 0x0300;
    std::uint16_t objects = 8;
    bool endRecord = true;
    std::vector<std::uint16_t> records;

    // A record whose size matches its parameters.
    WmfBuilder &rec(std::uint16_t function, std::initializer_list<std::uint16_t> params);
    WmfBuilder &rec(std::uint16_t function, const std::vector<std::uint16_t> &params);
    // A record declaring `words` whatever its parameters hold.
    WmfBuilder &sized(std::uint32_t words, std::uint16_t function,
                      std::initializer_list<std::uint16_t> params);

    WmfBuilder &mapMode(std::uint16_t mode = 8);
    WmfBuilder &window(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
    WmfBuilder &pen(std::uint16_t style, std::int16_t width, std::uint32_t rgb);
    WmfBuilder &brush(std::uint16_t style, std::uint32_t rgb, std::uint16_t hatch = 0);
    WmfBuilder &moveTo(std::int16_t x, std::int16_t y);
    WmfBuilder &lineTo(std::int16_t x, std::int16_t y);
    WmfBuilder &select(std::uint16_t index);
    WmfBuilder &remove(std::uint16_t index);
    // Shapes take the rectangle in reading order and store it bottom-first.
    WmfBuilder &rectangle(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b);
    WmfBuilder &ellipse(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b);
    WmfBuilder &arc(std::uint16_t function, std::int16_t l, std::int16_t t, std::int16_t r,
                    std::int16_t b, std::int16_t xs, std::int16_t ys, std::int16_t xe,
                    std::int16_t ye);
    WmfBuilder &polygon(std::uint16_t function, std::initializer_list<std::int16_t> xy);
    WmfBuilder &polyPolygon(const std::vector<std::vector<std::int16_t>> &polygons);
    // A font of `height` logical units (negative: the em height).
    WmfBuilder &font(std::int16_t height, const char *face, std::uint8_t charset = 0,
                     std::uint16_t weight = 400);
    // Text bytes as they are stored: in the selected font's code page.
    WmfBuilder &textOut(std::int16_t x, std::int16_t y, const QByteArray &text);
    // `rect` empty or left, top, right, bottom; `dx` empty or one per byte.
    WmfBuilder &extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options,
                           std::initializer_list<std::int16_t> rect, const QByteArray &text,
                           std::initializer_list<std::int16_t> dx = {});
    // One band per entry: top, bottom, then left/right pairs.
    WmfBuilder &region(const std::vector<std::vector<std::int16_t>> &bands);

    QByteArray bytes() const;
};

// Bytes as the parameter words that carry them, the last word padded.
using picture::wordsOf;

// A packed DIB: the 40-byte info header (no colours counted, so a table of
// the depth's full size), `table` as stored, then `rows` bottom row first,
// each already padded to four bytes.
QByteArray dibOf(std::int32_t width, std::int32_t height, std::uint16_t depth,
                 const QByteArray &table, const QByteArray &rows);

// An old-style device bitmap: its fields, then `bits`, top row first.
QByteArray bitmap16Of(std::int16_t width, std::int16_t height, std::int16_t rowBytes,
                      std::uint8_t depth, const QByteArray &bits, std::uint8_t planes = 1);

// Colour as 0xRRGGBB.
constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

} // namespace nubario::testing
