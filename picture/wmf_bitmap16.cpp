// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_bitmap16.h"

#include <array>
#include <string>

namespace nubario::picture::wmf {
namespace {

// The sixteen colours of a 4-bit colour device, by pixel value.
constexpr std::array<std::uint32_t, 16> kDeviceColors{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// Each channel must already be within 0-255: nothing is masked, so a larger value would spill into
// the channel above it. The alpha byte is set to opaque.
std::uint32_t argb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return 0xFF000000u | r << 16 | g << 8 | b;
}

std::uint32_t argb(Color c)
{
    return argb(c.red, c.green, c.blue);
}

// Checks nothing itself: decodeBitmap16 has made sure that the row holds `x` at this depth and
// that the depth is a known one, which lets the default case stand for 32 bits.
std::uint32_t pixelAt(const std::uint8_t *row, std::int64_t x, std::uint8_t depth,
                      const Palette &palette)
{
    switch (depth) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
        return (row[x / 8] >> (7 - x % 8) & 1) != 0 ? 0xFFFFFFFFu : 0xFF000000u;
    case 4:
        // Two pixels share a byte, the even x in its high half.
        return kDeviceColors[row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0x0F];
    case 8:
        return argb(systemColor(palette, row[x]));
    case 16: {
        const std::uint32_t v = row[2 * x] | std::uint32_t{row[2 * x + 1]} << 8;
        // Stretches each five-bit channel to eight so that 31 becomes 255 and 16 becomes 131. The
        // top bit of the word is ignored.
        return argb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31, (v & 31) * 255 / 31);
    }
    case 24:
        // The bytes are stored blue, green, red, so they are read backwards.
        return argb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
        return argb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

} // namespace

Result<DeviceBitmap> decodeBitmap16(const ByteView &bytes, std::uint64_t at, std::uint64_t bitsAt,
                                    std::uint64_t end, const Palette &palette)
{
    // The object must fit both before `end` and inside the buffer, as `end` is only what the
    // caller declares.
    if (end < at + kBitmap16FieldBytes || !bytes.has(at, kBitmap16FieldBytes)) {
        return PictureError{"mapa de bits antiguo demasiado corto", at};
    }
    // The fields are signed 16-bit values, widened so that the products below cannot overflow.
    const std::int64_t width = bytes.i16(at + 2);
    const std::int64_t height = bytes.i16(at + 4);
    const std::int64_t rowBytes = bytes.i16(at + 6);
    const std::uint8_t planes = bytes.u8(at + 8);
    const std::uint8_t depth = bytes.u8(at + 9);
    if (width <= 0 || height <= 0) {
        return PictureError{"dimensiones del mapa de bits inválidas", at + 2};
    }
    if (width > bmp::BitmapLimits::maxSide || height > bmp::BitmapLimits::maxSide ||
        width * height > bmp::BitmapLimits::maxPixels) {
        return PictureError{"mapa de bits demasiado grande", at + 2};
    }
    if (planes != 1) {
        return PictureError{"número de planos inválido: " + std::to_string(planes), at + 8};
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        return PictureError{"profundidad de color no admitida: " + std::to_string(depth), at + 9};
    }
    // Also refuses a negative row length, since the right side is at least 1; the unsigned
    // conversion below relies on that. Ten pixels of 4 bits need (40 + 7) / 8 = 5 bytes.
    if (rowBytes < (width * depth + 7) / 8) {
        return PictureError{"filas del mapa de bits más cortas que su anchura", at + 6};
    }
    const std::uint64_t bitsBytes = std::uint64_t(rowBytes) * std::uint64_t(height);
    // `bitsAt` is compared with `end` first, because the unsigned subtraction would wrap if it lay
    // beyond.
    if (bitsAt > end || end - bitsAt < bitsBytes || !bytes.has(bitsAt, bitsBytes)) {
        return PictureError{"píxeles del mapa de bits incompletos", bitsAt};
    }
    DeviceBitmap out;
    out.monochrome = depth == 1;
    out.bitmap.width = std::int32_t(width);
    out.bitmap.height = std::int32_t(height);
    out.bitmap.pixels.reserve(std::size_t(width * height));
    for (std::int64_t y = 0; y < height; ++y) {
        // Steps by the stored row length, not by the width, so padding at the end of a row is
        // skipped.
        const std::uint8_t *row = bytes.from(bitsAt + std::uint64_t(y * rowBytes));
        for (std::int64_t x = 0; x < width; ++x) {
            out.bitmap.pixels.push_back(pixelAt(row, x, depth, palette));
        }
    }
    return out;
}

} // namespace nubario::picture::wmf
