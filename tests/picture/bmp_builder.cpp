// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bmp_builder.h"

#include "platform/picture/little_endian.h"

namespace nubario::test {

using platform::put16;
using platform::put32;

QByteArray BmpBuilder::bytes() const
{
    QByteArray info;
    if (headerBytes == 12) {
        put32(info, 12);
        put16(info, std::uint16_t(width));
        put16(info, std::uint16_t(height));
        put16(info, planes);
        put16(info, bitsPerPixel);
    } else {
        put32(info, headerBytes);
        put32(info, std::uint32_t(width));
        put32(info, std::uint32_t(height));
        put16(info, planes);
        put16(info, bitsPerPixel);
        put32(info, compression);
        put32(info, std::uint32_t(pixels.size()));
        put32(info, 3780);
        put32(info, 3780);
        put32(info, colorsUsed);
        put32(info, 0);
        while (info.size() < qsizetype(headerBytes)) {
            info.append('\0');
        }
    }
    QByteArray colors;
    for (std::uint32_t c : palette) {
        colors.append(char(c & 0xFF));
        colors.append(char((c >> 8) & 0xFF));
        colors.append(char((c >> 16) & 0xFF));
        if (headerBytes != 12) {
            colors.append('\0');
        }
    }
    const std::uint32_t start = std::uint32_t(14 + info.size() + colors.size());
    QByteArray out("BM");
    put32(out, std::uint32_t(start + pixels.size()));
    put32(out, 0);
    put32(out, offset.value_or(start));
    return out + info + colors + pixels;
}

QByteArray packRows(std::uint16_t bitsPerPixel, const std::vector<std::vector<std::uint32_t>> &rows)
{
    QByteArray out;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QByteArray packed;
        if (bitsPerPixel >= 24) {
            for (std::uint32_t c : *row) {
                packed.append(char(c & 0xFF));
                packed.append(char((c >> 8) & 0xFF));
                packed.append(char((c >> 16) & 0xFF));
                if (bitsPerPixel == 32) {
                    packed.append('\0');
                }
            }
        } else {
            const unsigned perByte = 8 / bitsPerPixel;
            for (std::size_t x = 0; x < row->size(); x += perByte) {
                unsigned byte = 0;
                for (unsigned i = 0; i < perByte; ++i) {
                    const std::uint32_t value = x + i < row->size() ? (*row)[x + i] : 0;
                    byte |= value << (8 - bitsPerPixel * (i + 1));
                }
                packed.append(char(byte));
            }
        }
        while (packed.size() % 4 != 0) {
            packed.append('\0');
        }
        out += packed;
    }
    return out;
}

} // namespace nubario::test
