// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bmp_builder.h"

#include "picture/little_endian.h"

#include <stdexcept>

namespace nubario::testing {
namespace {

using picture::put16;
using picture::put32;

// Assembles bitmap files in memory for tests, taking each field as given so that contradictory
// headers can be written. bytes() gets the info header and any trailing masks from infoHeader,
// appends the palette to them, and then uses their combined length to fill in the file header that
// goes in front. The stored pixels come last, unchanged. packRows makes such pixel storage from
// readable rows, and fromHex turns a hex literal into bytes.
void put8(Bytes &out, std::uint32_t value)
{
    out.push_back(std::byte(value & 0xFF));
}

constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

Bytes infoHeader(const BmpBuilder &bmp)
{
    Bytes info;
    put32(info, bmp.headerBytes);
    // The core header has 16-bit dimensions, so wider values wrap: 65537 is stored as 1. It ends
    // after the depth, with no compression, colour count or masks.
    if (bmp.headerBytes == 12) {
        put16(info, std::uint16_t(bmp.width));
        put16(info, std::uint16_t(bmp.height));
        put16(info, bmp.planes);
        put16(info, bmp.bitsPerPixel);
        return info;
    }
    put32(info, std::uint32_t(bmp.width));
    put32(info, std::uint32_t(bmp.height));
    put16(info, bmp.planes);
    put16(info, bmp.bitsPerPixel);
    put32(info, bmp.compression);
    put32(info, std::uint32_t(bmp.pixels.size()));
    put32(info, 3780);
    put32(info, 3780);
    put32(info, bmp.colorsUsed);
    put32(info, 0);
    const bool windows = bmp.headerBytes == 40 || bmp.headerBytes >= 52;
    if (windows && bmp.headerBytes >= 52) {
        // The fields above fill 40 bytes, so a 52-byte header has room for three masks and one of
        // 56 bytes for the alpha mask too.
        for (std::size_t i = 0; i < (bmp.headerBytes == 52 ? 3u : 4u); ++i) {
            put32(info, bmp.masks[i]);
        }
    }
    // Cut to size: an OS/2 2.x header may stop after any field.
    info.resize(bmp.headerBytes, std::byte{0});
    // These masks go in after the resize because they lie outside the 40 bytes the header
    // declares. The returned block is then 52 or 56 bytes long, and bytes() counts all of it when
    // it works out where the pixels start.
    if (bmp.headerBytes == 40 &&
        (bmp.compression == kBitFields || bmp.compression == kAlphaBitFields)) {
        for (std::size_t i = 0; i < (bmp.compression == kBitFields ? 3u : 4u); ++i) {
            put32(info, bmp.masks[i]);
        }
    }
    return info;
}

} // namespace

Bytes BmpBuilder::bytes() const
{
    Bytes info = infoHeader(*this);
    const bool core = headerBytes == 12;
    for (std::uint32_t c : palette) {
        put8(info, c);
        put8(info, c >> 8);
        put8(info, c >> 16);
        if (!core) {
            put8(info, 0);
        }
    }
    Bytes out;
    const std::uint32_t fileHeaderBytes = fileHeader ? 14 : 0;
    // With a file header, a 40-byte info header and two palette entries this is 14 + 40 + 8 = 62.
    const auto start = std::uint32_t(fileHeaderBytes + info.size());
    if (fileHeader) {
        out = {std::byte{'B'}, std::byte{'M'}};
        put32(out, std::uint32_t(start + pixels.size()));
        put32(out, 0);
        // An explicit offset changes this field alone; the pixels still follow the palette
        // directly.
        put32(out, offset.value_or(start));
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes packRows(std::uint16_t bitsPerPixel, const std::vector<std::vector<std::uint32_t>> &rows)
{
    Bytes out;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Bytes packed;
        if (bitsPerPixel >= 16) {
            for (std::uint32_t c : *row) {
                for (unsigned byte = 0; byte < bitsPerPixel / 8u; ++byte) {
                    put8(packed, c >> (8 * byte));
                }
            }
        } else {
            // Depths below 16 must divide 8 evenly, and zero is not allowed.
            const unsigned perByte = 8u / bitsPerPixel;
            for (std::size_t x = 0; x < row->size(); x += perByte) {
                unsigned byte = 0;
                for (unsigned i = 0; i < perByte; ++i) {
                    const std::uint32_t value = x + i < row->size() ? (*row)[x + i] : 0;
                    // The leftmost pixel takes the highest bits: at 4 bits, values 1 and 2 give
                    // 0x12. A value wider than the depth would spill into its neighbour.
                    byte |= value << (8 - bitsPerPixel * (i + 1));
                }
                put8(packed, byte);
            }
        }
        while (packed.size() % 4 != 0) {
            put8(packed, 0);
        }
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

Bytes fromHex(std::string_view hex)
{
    Bytes out;
    // Holds the first digit of a pair, or -1 between bytes.
    int high = -1;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) {
            throw std::invalid_argument("not a hex digit");
        }
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(std::byte(high << 4 | digit));
            high = -1;
        }
    }
    if (high >= 0) {
        throw std::invalid_argument("odd number of hex digits");
    }
    return out;
}

} // namespace nubario::testing
