// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "png_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace nubario::assets {
namespace {

constexpr std::array<std::uint32_t, 256> crcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

std::uint32_t crc32(const std::string &bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = kCrcTable[(c ^ std::uint8_t(byte)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::string &bytes)
{
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + std::uint8_t(byte)) % kModulus;
        b = (b + a) % kModulus;
    }
    return b << 16 | a;
}

void putBig32(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(char((value >> shift) & 0xFF));
    }
}

void chunk(std::string &out, const char *type, const std::string &data)
{
    putBig32(out, std::uint32_t(data.size()));
    const std::string typed = type + data;
    out += typed;
    putBig32(out, crc32(typed));
}

// A zlib stream of stored deflate blocks.
std::string storedZlib(const std::string &raw)
{
    constexpr std::size_t kBlock = 65535;
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        out.push_back(char(length & 0xFF));
        out.push_back(char(length >> 8));
        out.push_back(char(~length & 0xFF));
        out.push_back(char((~length >> 8) & 0xFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    putBig32(out, adler32(raw));
    return out;
}

} // namespace

std::string png(const Canvas &canvas)
{
    std::string header;
    putBig32(header, std::uint32_t(canvas.width()));
    putBig32(header, std::uint32_t(canvas.height()));
    header += std::string{'\x08', '\x02', '\x00', '\x00', '\x00'}; // 8-bit RGB, no interlace

    std::string rows;
    for (int y = 0; y < canvas.height(); ++y) {
        rows.push_back('\0'); // no filter
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.at(x, y);
            rows += {char(c.red), char(c.green), char(c.blue)};
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", storedZlib(rows));
    chunk(out, "IEND", "");
    return out;
}

} // namespace nubario::assets
