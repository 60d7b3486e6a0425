// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "png_file.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace nubario::assets {
namespace {

// Assembles a PNG in memory: the signature, a header chunk, one chunk with all pixel rows deflated
// together, and an empty end chunk. Every multi-byte number goes through the big-endian writer
// here, as the format requires. Compression failure is reported by an exception.
void putBig32(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(char((value >> shift) & 0xFF));
    }
}

const Bytef *bytesOf(const std::string &text)
{
    return reinterpret_cast<const Bytef *>(text.data());
}

void chunk(std::string &out, const char *type, const std::string &data)
{
    // The length counts the data alone, whereas the checksum also covers the type.
    putBig32(out, std::uint32_t(data.size()));
    const std::string typed = type + data;
    out += typed;
    putBig32(out, std::uint32_t(crc32(0, bytesOf(typed), uInt(typed.size()))));
}

std::string deflated(const std::string &raw)
{
    // The worst-case size goes in as capacity; compress2 replaces it with the real length, hence
    // the resize afterwards.
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, bytesOf(raw), uLong(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not compress the icon");
    }
    out.resize(size);
    return out;
}

} // namespace

std::string png(const Canvas &canvas)
{
    std::string header;
    putBig32(header, std::uint32_t(canvas.width()));
    putBig32(header, std::uint32_t(canvas.height()));
    // Listed byte by byte because a string literal would end at its first zero.
    header += std::string{'\x08', '\x06', '\x00', '\x00', '\x00'}; // 8-bit RGBA, no interlace

    std::string rows;
    for (int y = 0; y < canvas.height(); ++y) {
        // Each row is 1 + 4 * width bytes, so a 32 x 32 icon gives 4128 before compression.
        rows.push_back('\0'); // no filter
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.at(x, y);
            rows += {char(c.red), char(c.green), char(c.blue), char(canvas.alphaAt(x, y))};
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", deflated(rows));
    chunk(out, "IEND", "");
    return out;
}

} // namespace nubario::assets
