// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bitmap_samples.h"

namespace nubario::testing {

BmpBuilder direct(std::uint16_t bits)
{
    BmpBuilder bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bitsPerPixel = bits;
    bmp.pixels = packRows(bits, kColours);
    return bmp;
}

BmpBuilder indexed(std::uint16_t bits, std::uint32_t headerBytes)
{
    BmpBuilder bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bitsPerPixel = bits;
    bmp.headerBytes = headerBytes;
    bmp.palette = kPalette;
    bmp.palette.resize(std::size_t(1) << bits, 0);
    bmp.pixels = packRows(bits, kIndices);
    return bmp;
}

// The same 3 x 2 picture as RLE8, rows bottom first: the bottom row as
// three runs of one and an end of line, the top row as an absolute run
// padded to a word, then the end of the bitmap.
BmpBuilder rle8()
{
    BmpBuilder bmp = indexed(8);
    bmp.compression = 1;
    bmp.pixels = fromHex("010301000101"
                         "0000"
                         "0003000102"
                         "00"
                         "0001");
    return bmp;
}

// And as RLE4: the bottom row absolute (nibbles 3 0 1), the top row a run
// of two alternating nibbles 0 1 and a run of one 2.
BmpBuilder rle4()
{
    BmpBuilder bmp = indexed(4);
    bmp.compression = 2;
    bmp.pixels = fromHex("00033010"
                         "0000"
                         "0201"
                         "0120"
                         "0001");
    return bmp;
}

} // namespace nubario::testing
