// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bmp_builder.h"

#include "picture/little_endian.h"
#include "picture/wmf_functions.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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
    WmfBuilder &textOut(std::int16_t x, std::int16_t y, std::string_view text);
    // `rect` empty or left, top, right, bottom; `dx` empty or one per byte.
    WmfBuilder &extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options,
                           std::initializer_list<std::int16_t> rect, std::string_view text,
                           std::initializer_list<std::int16_t> dx = {});
    // One band per entry: top, bottom, then left/right pairs.
    WmfBuilder &region(const std::vector<std::vector<std::int16_t>> &bands);

    Bytes bytes() const;
};

// Bytes as the parameter words that carry them, the last word padded.
using picture::wordsOf;

// A packed DIB: the 40-byte info header (no colours counted, so a table of
// the depth's full size), `table` as stored, then `rows` bottom row first,
// each already padded to four bytes.
Bytes dibOf(std::int32_t width, std::int32_t height, std::uint16_t depth, const Bytes &table,
            const Bytes &rows);

// An old-style device bitmap: its fields, then `bits`, top row first.
Bytes bitmap16Of(std::int16_t width, std::int16_t height, std::int16_t rowBytes, std::uint8_t depth,
                 const Bytes &bits, std::uint8_t planes = 1);

// `count` copies of `byte`, and the bytes of a text as they are stored.
Bytes repeated(std::size_t count, std::uint8_t byte = 0);
Bytes bytesOf(std::string_view text);

// Appends `tail` to `head`.
Bytes operator+(Bytes head, const Bytes &tail);
// The first `count` bytes of `bytes`, all of them when it holds fewer.
Bytes firstBytes(const Bytes &bytes, std::size_t count);

// The reason the metafile reader refuses `bytes`, as the player reads it;
// empty when it accepts them.
std::string readError(const Bytes &bytes);

// Colour as 0xRRGGBB.
constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

constexpr std::uint32_t kRed = rgb(255, 0, 0);
constexpr std::uint32_t kBlue = rgb(0, 0, 255);
constexpr std::uint16_t kNullPen = 5;
constexpr std::uint16_t kSolid = 0;
constexpr std::uint16_t kHollow = 1;

// A builder whose logical units are the pixels of a 100 x 100 target.
WmfBuilder unitFrame();

} // namespace nubario::testing
