// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The family samples of the blits: device bitmaps and the stretch modes,
// the raster operations over known colours, pattern brushes, and colours
// named through a logical palette.

#include "pictures.h"
#include "wmf_writer.h"

#include "picture/little_endian.h"

#include <array>
#include <cstdint>

namespace nubario::assets {
namespace {

namespace colorUsage = picture::wmf::colorUsage;
namespace patternStyle = picture::wmf::patternStyle;

constexpr std::uint16_t kHalftone = 4;

// Ternary codes: the raster operation's high word.
constexpr std::uint16_t kSrcCopy = 0x00CC;
constexpr std::uint16_t kPatCopy = 0x00F0;
constexpr std::uint16_t kDstInvert = 0x0055;

// A device bitmap: its fields, then rows top first.
std::string bitmap16(std::int16_t width, std::int16_t height, std::int16_t rowBytes,
                     std::uint8_t depth, const std::string &bits)
{
    std::string out;
    picture::put16(out, 0);
    picture::put16(out, std::uint16_t(width));
    picture::put16(out, std::uint16_t(height));
    picture::put16(out, std::uint16_t(rowBytes));
    out.push_back(1);
    out.push_back(char(depth));
    return out + bits;
}

// A DIB: the 40-byte header, the colour table as stored, rows bottom first.
std::string dib(std::int32_t width, std::int32_t height, std::uint16_t depth,
                const std::string &table, const std::string &rows)
{
    std::string out;
    picture::put32(out, 40);
    picture::put32(out, std::uint32_t(width));
    picture::put32(out, std::uint32_t(height));
    picture::put16(out, 1);
    picture::put16(out, depth);
    out.append(24, '\0'); // no compression, sizes and colour counts left to the reader
    return out + table + rows;
}

std::vector<std::uint16_t> with(std::vector<std::uint16_t> fields, const std::string &bitmap)
{
    const std::vector<std::uint16_t> words = picture::wordsOf(bitmap);
    fields.insert(fields.end(), words.begin(), words.end());
    return fields;
}

// STRETCHBLT of the whole bitmap onto a logical rectangle.
std::vector<std::uint16_t> stretch(std::uint16_t rop, std::int16_t width, std::int16_t height,
                                   std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                                   const std::string &bitmap)
{
    return with({0, rop, std::uint16_t(height), std::uint16_t(width), 0, 0, std::uint16_t(h),
                 std::uint16_t(w), std::uint16_t(y), std::uint16_t(x)},
                bitmap);
}

// An 8 x 8 monochrome checker of 2-pixel squares, rows of 2 bytes.
std::string checker()
{
    std::string bits;
    for (int y = 0; y < 8; ++y) {
        bits.push_back(char((y / 2) % 2 == 0 ? 0xCC : 0x33));
        bits.push_back(0);
    }
    return bits;
}

void textColors(WmfWriter &wmf, std::uint16_t redGreen, std::uint16_t blue,
                std::uint16_t bkRedGreen, std::uint16_t bkBlue)
{
    wmf.raw(fn::SetTextColor, {redGreen, blue});
    wmf.raw(fn::SetBkColor, {bkRedGreen, bkBlue});
}

// Device bitmaps of 1, 4 and 24 bits, a bare BITBLT, and a striped bitmap
// shrunk in halftone.
std::string blits()
{
    WmfWriter wmf = framed();
    textColors(wmf, 0x0000, 0x00C0, 0xFFFF, 0x0000); // blue on yellow
    wmf.raw(fn::StretchBlt,
            stretch(kSrcCopy, 8, 8, 50, 50, 400, 400, bitmap16(8, 8, 2, 1, checker())));
    std::string sixteen;
    for (int y = 0; y < 4; ++y) {
        sixteen.push_back(char((4 * y) << 4 | (4 * y + 1)));
        sixteen.push_back(char((4 * y + 2) << 4 | (4 * y + 3)));
    }
    wmf.raw(fn::StretchBlt,
            stretch(kSrcCopy, 4, 4, 550, 50, 400, 400, bitmap16(4, 4, 2, 4, sixteen)));
    const auto red = wmf.createBrush(0, 200, 0, 0);
    const auto green = wmf.createBrush(0, 0, 160, 0);
    const auto pen = wmf.createPen(5, 0, 0, 0, 0);
    wmf.selectObject(pen);
    wmf.selectObject(red);
    wmf.rectangle(50, 550, 450, 950);
    wmf.selectObject(green);
    // The form without a bitmap: PATCOPY, then DSTINVERT over part of it.
    wmf.raw(fn::BitBlt, {0, kPatCopy, 0, 0, 0, 200, 200, 650, 150});
    wmf.raw(fn::BitBlt, {0, kDstInvert, 0, 0, 0, 100, 400, 700, 50});
    std::string stripes;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            stripes += x % 4 == 0 ? std::string("\x00\x00\x00", 3) : std::string("\xff\xff\xff", 3);
        }
    }
    wmf.raw(fn::SetStretchBltMode, {kHalftone});
    wmf.raw(fn::StretchBlt,
            stretch(kSrcCopy, 32, 32, 550, 550, 400, 400, bitmap16(32, 32, 96, 24, stripes)));
    return wmf.bytes();
}

// Twelve cells, each a colour below a blit or pattern blit by one
// operation.
std::string rasterOps()
{
    WmfWriter wmf = framed();
    const std::array<std::array<std::uint8_t, 3>, 4> below{
        {{200, 0, 0}, {0, 160, 0}, {0, 0, 200}, {128, 128, 128}}};
    const std::array<std::uint16_t, 12> ops{0xCC, 0xEE, 0x88, 0x66, 0x44, 0x33,
                                            0x11, 0xC0, 0xBB, 0xFB, 0x5A, 0x55};
    // Black and white over cyan and magenta.
    const std::string source = dib(2, 2, 24, {},
                                   std::string("\xff\xff\x00\xff\x00\xff\x00\x00", 8) +
                                       std::string("\x00\x00\x00\xff\xff\xff\x00\x00", 8));
    const auto pen = wmf.createPen(5, 0, 0, 0, 0);
    wmf.selectObject(pen);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const auto x = std::int16_t(i % 4 * 250);
        const auto y = std::int16_t(i / 4 * 333);
        const auto &color = below[(i + i / 4) % 4];
        const auto brush = wmf.createBrush(0, color[0], color[1], color[2]);
        wmf.selectObject(brush);
        wmf.rectangle(x, y, std::int16_t(x + 250), std::int16_t(y + 333));
        wmf.deleteObject(brush);
        const auto yellow = wmf.createBrush(0, 255, 220, 0);
        wmf.selectObject(yellow);
        const auto cx = std::uint16_t(x + 50);
        const auto cy = std::uint16_t(y + 60);
        if (ops[i] == 0x5A || ops[i] == 0x55) {
            wmf.raw(fn::PatBlt, {0, ops[i], 213, 150, cy, cx});
        } else {
            wmf.raw(fn::DibStretchBlt, with({0, ops[i], 2, 2, 0, 0, 213, 150, cy, cx}, source));
        }
        wmf.deleteObject(yellow);
    }
    return wmf.bytes();
}

// A DIB pattern, a device pattern in the text colours, CREATEPATTERNBRUSH,
// and a pattern in palette colours.
std::string patterns()
{
    WmfWriter wmf = framed();
    const auto pen = wmf.createPen(0, 10, 0, 0, 0);
    wmf.selectObject(pen);
    std::string rows;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            rows +=
                (x + y) % 8 < 4 ? std::string("\x00\x80\xff", 3) : std::string("\x80\x00\x00", 3);
        }
    }
    const auto dibBrush = wmf.rawObject(fn::DibCreatePatternBrush,
                                        with({patternStyle::Dib, 0}, dib(8, 8, 24, {}, rows)));
    wmf.selectObject(dibBrush);
    wmf.rectangle(50, 50, 450, 450);
    textColors(wmf, 0x00C0, 0x0000, 0xFFFF, 0x00FF); // red on white
    const auto deviceBrush =
        wmf.rawObject(fn::DibCreatePatternBrush,
                      with({patternStyle::DeviceBitmap, 0}, bitmap16(8, 8, 2, 1, checker())));
    wmf.selectObject(deviceBrush);
    wmf.ellipse(550, 50, 950, 450);
    const auto oldBrush =
        wmf.rawObject(fn::CreatePatternBrush, picture::wordsOf(bitmap16(8, 8, 2, 1, {}) +
                                                               std::string(22, '\0') + checker()));
    wmf.selectObject(oldBrush);
    wmf.raw(fn::PatBlt, {0, kPatCopy, 400, 400, 550, 50});
    const auto palette =
        wmf.rawObject(fn::CreatePalette, {0x0300, 2, 0x8000, 0x0080, 0xC0C0, 0x0000});
    wmf.raw(fn::SelectPalette, {palette});
    std::string oneBit;
    for (int y = 0; y < 8; ++y) {
        oneBit += std::string(1, char(y % 2 == 0 ? 0xF0 : 0x0F)) + std::string(3, '\0');
    }
    const auto paletteBrush = wmf.rawObject(
        fn::DibCreatePatternBrush, with({patternStyle::Dib, colorUsage::Palette},
                                        dib(8, 8, 1, std::string("\x00\x00\x01\x00", 4), oneBit)));
    wmf.selectObject(paletteBrush);
    wmf.rectangle(550, 550, 950, 950);
    return wmf.bytes();
}

// STRETCHDIB in palette colours as the palette records change them, and an
// 8-bit device bitmap on the system palette.
std::string palettes()
{
    WmfWriter wmf = framed();
    const auto palette = wmf.rawObject(fn::CreatePalette, {0x0300, 4, 0x00C0, 0x0000, 0xC000,
                                                           0x0000, 0x0000, 0x00C0, 0xC0C0, 0x0000});
    wmf.raw(fn::SelectPalette, {palette});
    // 2 x 2 of 4 bits: indices 0, 1 on top, 2, 3 below, through a table
    // naming palette entries 0-3.
    const std::string quad =
        dib(2, 2, 4, std::string("\x00\x00\x01\x00\x02\x00\x03\x00", 8) + std::string(24, '\0'),
            std::string("\x23\0\0\0\x01\0\0\0", 8));
    const auto stretchDib = [&](std::int16_t x, std::int16_t y) {
        wmf.raw(fn::StretchDib, with({0x0020, kSrcCopy, colorUsage::Palette, 2, 2, 0, 0, 400, 400,
                                      std::uint16_t(y), std::uint16_t(x)},
                                     quad));
    };
    stretchDib(50, 50);
    wmf.raw(fn::SetPalEntries, {0, 1, 0x00FF, 0x00FF});
    stretchDib(550, 50);
    wmf.raw(fn::AnimatePalette, {1, 1, 0xFFFF, 0x0000});
    wmf.raw(fn::ResizePalette, {2});
    stretchDib(50, 550);
    // Indices 10 and 11 are the palette's first entries, 0 and 255 black
    // and white.
    wmf.raw(fn::StretchBlt, stretch(kSrcCopy, 2, 2, 550, 550, 400, 400,
                                    bitmap16(2, 2, 2, 8, std::string("\x0a\x0b\x00\xff", 4))));
    return wmf.bytes();
}

} // namespace

std::string blitsSample()
{
    return blits();
}

std::string rasterOpsSample()
{
    return rasterOps();
}

std::string patternsSample()
{
    return patterns();
}

std::string palettesSample()
{
    return palettes();
}

} // namespace nubario::assets
