// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "image_files.h"

#include "picture/little_endian.h"

#include <stdexcept>

namespace nubario::assets {
namespace {

using picture::put16;
using picture::put32;

// Serialises pictures into complete file images held in a string. Both BMP writers start from the
// same header block, then append pixel rows from the bottom up and pad each one; the 8-bit writer
// puts its palette in between and stores an index per pixel. The PBM writer stands apart, taking
// packed bits from the top row down.
std::string bmpHeaders(const Canvas &canvas, unsigned bits, unsigned paletteBytes)
{
    // Rounds the row up to whole 4-byte units and must agree with pad(), or the sizes in the
    // header are wrong: 41 pixels at 8 bits give (328 + 31) / 32 * 4 = 44 bytes.
    const unsigned rowBytes = (canvas.width() * bits + 31) / 32 * 4;
    const unsigned offset = 14 + 40 + paletteBytes;
    const unsigned imageBytes = rowBytes * canvas.height();
    std::string out = "BM";
    put32(out, offset + imageBytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, canvas.width());
    put32(out, canvas.height());
    put16(out, 1);
    put16(out, std::uint16_t(bits));
    put32(out, 0); // uncompressed
    put32(out, imageBytes);
    put32(out, 3780); // 96 dpi in pixels per metre
    put32(out, 3780);
    put32(out, paletteBytes / 4);
    put32(out, 0);
    return out;
}

void pad(std::string &out, std::size_t rowStart)
{
    // Counted from the row's start, since the 54 header bytes are not a multiple of 4.
    while ((out.size() - rowStart) % 4 != 0) {
        out.push_back('\0');
    }
}

unsigned cubeIndex(Rgb c)
{
    // Other levels would be silently rounded down to a darker entry by the divisions below.
    if (c.red % 51 != 0 || c.green % 51 != 0 || c.blue % 51 != 0) {
        throw std::logic_error("colour outside the palette cube");
    }
    return c.red / 51 * 36 + c.green / 51 * 6 + c.blue / 51;
}

} // namespace

std::string bmp24(const Canvas &canvas)
{
    std::string out = bmpHeaders(canvas, 24, 0);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.at(x, y);
            out.push_back(char(c.blue));
            out.push_back(char(c.green));
            out.push_back(char(c.red));
        }
        pad(out, rowStart);
    }
    return out;
}

std::string bmp8(const Canvas &canvas)
{
    std::string out = bmpHeaders(canvas, 8, 256 * 4);
    for (unsigned i = 0; i < 256; ++i) {
        const bool cube = i < 216;
        // Stored blue, green, red, with blue changing fastest, to mirror cubeIndex(): entry 101 is
        // blue 255, green 204, red 102.
        out.push_back(char(cube ? i % 6 * 51 : 0));
        out.push_back(char(cube ? i / 6 % 6 * 51 : 0));
        out.push_back(char(cube ? i / 36 * 51 : 0));
        out.push_back('\0');
    }
    for (int y = canvas.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < canvas.width(); ++x) {
            out.push_back(char(cubeIndex(canvas.at(x, y))));
        }
        pad(out, rowStart);
    }
    return out;
}

std::string pbm(int width, int height, const std::vector<bool> &black)
{
    std::string out = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 8) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int px = x + bit;
                // The leftmost pixel takes the high bit; bits beyond the width stay 0.
                if (px < width && black[std::size_t(y) * width + px]) {
                    byte |= 0x80u >> bit;
                }
            }
            out.push_back(char(byte));
        }
    }
    return out;
}

} // namespace nubario::assets
