// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bitmaps of every header and depth decode to the right pixels, with or
// without the file header a metafile leaves out.

#include "bitmap_samples.h"
#include "bmp_builder.h"

#include "picture/bitmap_decoder.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

using picture::bmp::DecodedBitmap;

// Decodes generated bitmaps through picture::bmp and compares the resulting 0xAARRGGBB pixels with
// known colours. Builders describe a bitmap, decodeOrFail turns it into bytes and picks the file
// or DIB entry point, and expectPixels checks the size before the pixels. One suite crosses header
// sizes with depths, another takes special palettes, row orders and RLE streams, and a third
// checks how bit fields scale to eight bits. Single tests cover the alpha flag and RLE rows padded
// by the encoder.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Stores an 0xRRGGBB colour whose channels are 0 or 255 under `masks`.
std::uint32_t pack(std::uint32_t rgb, const std::array<std::uint32_t, 4> &masks)
{
    // A channel that is not zero sets its whole field, so 0x00FF00 under the 5-6-5 masks gives
    // 0x07E0 and white gives 0xFFFF. The alpha mask, masks[3], is not used, so alpha bits stay 0.
    std::uint32_t value = 0;
    for (int channel = 0; channel < 3; ++channel) {
        if ((rgb >> (16 - 8 * channel)) & 0xFF) {
            value |= masks[std::size_t(channel)];
        }
    }
    return value;
}

Rows packed(const std::array<std::uint32_t, 4> &masks)
{
    Rows rows = kColours;
    for (auto &row : rows) {
        for (auto &pixel : row) {
            pixel = pack(pixel, masks);
        }
    }
    return rows;
}

DecodedBitmap decodeOrFail(const BmpBuilder &bmp)
{
    const Bytes bytes = bmp.bytes();
    auto decoded =
        bmp.fileHeader ? picture::bmp::decodeBitmapFile(bytes) : picture::bmp::decodeDib(bytes);
    if (!decoded) {
        // This failure does not stop the caller, which goes on with a default bitmap and must look
        // at its size before reading pixels.
        ADD_FAILURE() << decoded.error().message();
        return {};
    }
    return std::move(decoded).value();
}

void expectPixels(const DecodedBitmap &bitmap, const Rows &expected, std::uint32_t alpha = kOpaque)
{
    // The sizes are asserted first because the loop indexes bitmap.pixels by the expected rows;
    // expected needs at least one row for expected[0].
    ASSERT_EQ(bitmap.height, std::int32_t(expected.size()));
    ASSERT_EQ(bitmap.width, std::int32_t(expected[0].size()));
    for (std::size_t y = 0; y < expected.size(); ++y) {
        for (std::size_t x = 0; x < expected[y].size(); ++x) {
            // Pixels lie row by row, top row first and without padding: pixel 1 of row 1 in a
            // 3-pixel row is at 1 * 3 + 1 = 4. The expected colours carry no alpha, so it is added
            // here.
            EXPECT_EQ(bitmap.pixels[y * expected[y].size() + x], alpha | expected[y][x])
                << "pixel " << x << "," << y;
        }
    }
}

// One header size and depth; `coding` 0 plain, 3 bit fields.
struct Kind {
    std::uint32_t headerBytes;
    std::uint16_t bits;
    std::uint32_t coding;
    friend void PrintTo(const Kind &kind, std::ostream *os);
};

std::string nameOf(const Kind &kind)
{
    return "Header" + std::to_string(kind.headerBytes) + "Bits" + std::to_string(kind.bits) +
           (kind.coding == 3 ? "BitFields" : "");
}

void PrintTo(const Kind &kind, std::ostream *os)
{
    *os << nameOf(kind);
}

std::string kindName(const ::testing::TestParamInfo<Kind> &info)
{
    return nameOf(info.param);
}

BmpBuilder ofKind(const Kind &kind)
{
    BmpBuilder bmp;
    if (kind.bits == 1) {
        // One bit names just two colours, too few for kColours, so this depth gets a picture of
        // its own, which expectedOf must match.
        bmp = indexed(1, kind.headerBytes);
        bmp.palette = {kGreenRgb, kBlueRgb};
        bmp.pixels = packRows(1, {{0, 1, 0}, {1, 0, 1}});
    } else if (kind.bits <= 8) {
        bmp = indexed(kind.bits, kind.headerBytes);
    } else {
        // For 16 bits direct(24) only lends the size; its pixels are replaced below by ones packed
        // under the masks.
        bmp = direct(kind.bits == 16 ? 24 : kind.bits);
        bmp.headerBytes = kind.headerBytes;
        bmp.bitsPerPixel = kind.bits;
        bmp.compression = kind.coding;
        if (kind.bits == 16) {
            // Plain 16-bit pixels are 5-5-5 by definition; bit fields use 5-6-5, so a decoder that
            // ignored the masks would show wrong colours.
            bmp.masks = kind.coding == 3 ? std::array<std::uint32_t, 4>{0xF800, 0x07E0, 0x001F, 0}
                                         : std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0};
            bmp.pixels = packRows(16, packed(bmp.masks));
        } else if (kind.coding == 3) {
            // Red sits in the second byte here, where the plain layout keeps green, so reading the
            // pixels without the masks would turn red into green.
            bmp.masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0};
            bmp.pixels = packRows(32, packed(bmp.masks));
        }
    }
    return bmp;
}

Rows expectedOf(const Kind &kind)
{
    if (kind.bits == 1) {
        return {{kGreenRgb, kBlueRgb, kGreenRgb}, {kBlueRgb, kGreenRgb, kBlueRgb}};
    }
    return kColours;
}

std::vector<Kind> everyKind()
{
    std::vector<Kind> kinds;
    for (std::uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (std::uint16_t bits : {1, 2, 4, 8, 16, 24, 32}) {
            kinds.push_back({header, bits, 0});
            // Headers of 12 and 16 bytes end before the compression field, and in the 64-byte one
            // code 3 means Huffman 1D, so those sizes get no bit fields. That gives 8 * 7 plain
            // kinds plus 5 * 2 with bit fields, 66 together.
            const bool windows = header == 40 || header == 52 || header == 56 || header >= 108;
            if (windows && (bits == 16 || bits == 32)) {
                kinds.push_back({header, bits, 3});
            }
        }
    }
    return kinds;
}

class BitmapKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(BitmapKindTest, FileDecodesEveryPixel)
{
    expectPixels(decodeOrFail(ofKind(GetParam())), expectedOf(GetParam()));
}

TEST_P(BitmapKindTest, DibWithoutFileHeaderDecodesTheSame)
{
    BmpBuilder bmp = ofKind(GetParam());
    bmp.fileHeader = false;
    const DecodedBitmap fromDib = decodeOrFail(bmp);
    bmp.fileHeader = true;
    const DecodedBitmap fromFile = decodeOrFail(bmp);
    EXPECT_EQ(fromDib.pixels, fromFile.pixels);
    EXPECT_EQ(fromDib.width, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryHeaderAndDepth, BitmapKindTest, ::testing::ValuesIn(everyKind()),
                         kindName);

struct Sample {
    const char *name;
    std::function<BmpBuilder()> build;
    Rows expected;
    friend void PrintTo(const Sample &row, std::ostream *os) { *os << row.name; }
};

const Sample kSamples[] = {
    {"TopDown24",
     [] {
         BmpBuilder bmp = direct(24);
         bmp.height = -2;
         // packRows puts the last row it is given first in the data, as a bottom-up bitmap needs.
         // The rows go in swapped so that the top one comes first, as the height of -2 declares.
         bmp.pixels = packRows(24, {kColours[1], kColours[0]});
         return bmp;
     },
     kColours},
    {"TopDown8",
     [] {
         BmpBuilder bmp = indexed(8);
         bmp.height = -2;
         bmp.pixels = packRows(8, {kIndices[1], kIndices[0]});
         return bmp;
     },
     kColours},
    {"Rle8", rle8, kColours},
    {"Rle4", rle4, kColours},
    {"ShortPalette",
     [] {
         BmpBuilder bmp = indexed(8);
         bmp.palette = kPalette;
         bmp.colorsUsed = 4;
         return bmp;
     },
     kColours},
    // An index the short table lacks shows black.
    {"IndexPastAShortPalette",
     [] {
         BmpBuilder bmp = indexed(8);
         bmp.palette = {kRedRgb, kGreenRgb};
         bmp.colorsUsed = 2;
         bmp.pixels = packRows(8, {{0, 1, 2}, {200, 0, 1}});
         return bmp;
     },
     Rows{{kRedRgb, kGreenRgb, 0}, {0, kRedRgb, kGreenRgb}}},
    // More colours than 4 bits can name: the pixels still start after all.
    {"LongPalette",
     [] {
         BmpBuilder bmp = indexed(4);
         bmp.palette.resize(300, 0x123456);
         bmp.colorsUsed = 300;
         // Without the file header no pixel offset is stored, so the pixels must be found from the
         // colour count: 40 + 300 * 4 = byte 1240.
         bmp.fileHeader = false;
         return bmp;
     },
     kColours},
    {"Os2CorePaletteOfThreeBytes", [] { return indexed(8, 12); }, kColours},
    // A core header cannot count its colours: the pixels' offset tells how
    // many there are, and an index past them shows black.
    {"Os2CorePaletteShorterThanItsDepth",
     [] {
         BmpBuilder bmp = indexed(8, 12);
         // Four entries of three bytes put the pixels at 14 + 12 + 12 = byte 38, and (38 - 26) / 3
         // gives back the four colours.
         bmp.palette = kPalette;
         return bmp;
     },
     kColours},
    {"Os2CoreIndexPastItsShortPalette",
     [] {
         BmpBuilder bmp = indexed(8, 12);
         bmp.palette = {kRedRgb, kGreenRgb, kBlueRgb};
         bmp.pixels = packRows(8, {{0, 1, 2}, {3, 0, 1}});
         return bmp;
     },
     Rows{{kRedRgb, kGreenRgb, kBlueRgb}, {0, kRedRgb, kGreenRgb}}},
    // Delta (right 1, up 1) then end of bitmap: what it skips shows colour 0.
    {"Rle8DeltaAndEarlyEnd",
     [] {
         BmpBuilder bmp = rle8();
         // After one pixel the position is x 1 of the bottom row; the delta moves it to x 2 of the
         // top row, where the single green pixel lands.
         bmp.pixels = fromHex("0100 0002 0101 0101 0001");
         return bmp;
     },
     Rows{{kRedRgb, kRedRgb, kGreenRgb}, {kRedRgb, kRedRgb, kRedRgb}}},
    // A delta from the second row to just past the last, at its first
    // pixel: the end of the image, everything after it colour 0.
    {"Rle8DeltaToTheEnd",
     [] {
         BmpBuilder bmp = rle8();
         bmp.pixels = fromHex("0101 0000 0002 0001 0001");
         return bmp;
     },
     Rows{{kRedRgb, kRedRgb, kRedRgb}, {kGreenRgb, kRedRgb, kRedRgb}}},
    // A run to the padded row end, the way ImageMagick writes it.
    {"Rle8RunPaddedPastTheRow",
     [] {
         BmpBuilder bmp = rle8();
         // Four pixels of index 2 go into a three-pixel row. The fourth falls in the padding and
         // is dropped, not carried into the next row.
         bmp.pixels = fromHex("0402 0000 0003 000102 00 0001");
         return bmp;
     },
     Rows{{kRedRgb, kGreenRgb, kBlueRgb}, {kBlueRgb, kBlueRgb, kBlueRgb}}},
    {"Rle4AbsolutePaddedPastTheRow",
     [] {
         BmpBuilder bmp = rle4();
         bmp.pixels = fromHex("0004 3013 0000 0201 0120 0001");
         return bmp;
     },
     Rows{{kRedRgb, kGreenRgb, kBlueRgb}, {kWhiteRgb, kRedRgb, kGreenRgb}}},
};

class BitmapSampleTest : public ::testing::TestWithParam<Sample> {};

TEST_P(BitmapSampleTest, DecodesEveryPixel)
{
    expectPixels(decodeOrFail(GetParam().build()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Samples, BitmapSampleTest, ::testing::ValuesIn(kSamples), ByName{});

// One 16- or 32-bit pixel under `masks`, decoded to 0xAARRGGBB.
std::uint32_t decodeOne(std::uint16_t bits, std::array<std::uint32_t, 4> masks, std::uint32_t raw,
                        std::uint32_t headerBytes = 56)
{
    BmpBuilder bmp;
    bmp.bitsPerPixel = bits;
    bmp.compression = 3;
    bmp.headerBytes = headerBytes;
    bmp.masks = masks;
    bmp.pixels = packRows(bits, {{raw}});
    const DecodedBitmap bitmap = decodeOrFail(bmp);
    return bitmap.pixels.empty() ? 0 : bitmap.pixels[0];
}

struct Scaling {
    const char *name;
    std::uint16_t bits;
    std::array<std::uint32_t, 4> masks;
    std::uint32_t raw;
    std::uint32_t expected;
    friend void PrintTo(const Scaling &row, std::ostream *os) { *os << row.name; }
};

// Each field scaled to round(v * 255 / (2^bits - 1)).
const Scaling kScalings[] = {
    {"FiveBitWhiteIsFullWhiteNot248", 16, {0x7C00, 0x03E0, 0x001F, 0}, 0x7FFF, 0xFFFFFFFF},
    {"SixBitGreenFull", 16, {0xF800, 0x07E0, 0x001F, 0}, 0x07E0, 0xFF00FF00},
    {"FiveBitMiddle", 16, {0x7C00, 0x03E0, 0x001F, 0}, 16u << 10 | 1u << 5 | 30u, 0xFF8408F7},
    {"SixBitMiddle", 16, {0xF800, 0x07E0, 0x001F, 0}, 32u << 5, 0xFF008200},
    {"FourFourFourFourWithAlpha", 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, 0x8F71, 0x88FF7711},
    {"OneBitFields", 16, {0x0004, 0x0002, 0x0001, 0}, 0x0005, 0xFFFF00FF},
    {"ElevenElevenTenIsNotBlack",
     32,
     {0xFFE00000, 0x001FFC00, 0x000003FF, 0},
     0xFFE00000u | 1024u << 10 | 512u,
     0xFFFF8080},
    {"TenTenTenTwo", 32, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, 0x7FF003FF, 0x55FF00FF},
    {"AbsentChannelIsZero", 16, {0x7C00, 0, 0x001F, 0}, 0x7FFF, 0xFFFF00FF},
};

class BitFieldScalingTest : public ::testing::TestWithParam<Scaling> {};

TEST_P(BitFieldScalingTest, ScalesEachFieldExactlyToEightBits)
{
    // Taking FiveBitMiddle: red 16 gives 16 * 255 / 31 = 131.6, so 132 or 0x84; green 1 gives 8
    // and blue 30 gives 247 or 0xF7. A colour without a mask reads 0, but alpha without one reads
    // 255.
    EXPECT_EQ(decodeOne(GetParam().bits, GetParam().masks, GetParam().raw), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, BitFieldScalingTest, ::testing::ValuesIn(kScalings), ByName{});

TEST(BitmapAlpha, OnlyAnAlphaMaskGivesAnAlphaChannel)
{
    BmpBuilder bmp = direct(32);
    // The fourth byte of a plain 32-bit pixel is filler, so 32 bits alone do not make the bitmap
    // transparent.
    EXPECT_FALSE(decodeOrFail(bmp).alpha);
    bmp.headerBytes = 108;
    bmp.compression = 3;
    bmp.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    bmp.pixels = packRows(32, {{0x80FF0000, 0, 0}, {0, 0, 0}});
    const DecodedBitmap bitmap = decodeOrFail(bmp);
    EXPECT_TRUE(bitmap.alpha);
    // Red stays 0xFF at half alpha: colours are not premultiplied.
    EXPECT_EQ(bitmap.pixels[0], 0x80FF0000u);
}

// ImageMagick encodes the row padding of widths 301 to 303 into the RLE
// stream; the old check refused those rows as running past the row.
TEST(BitmapRle, RowsPaddedByTheEncoderAreAccepted)
{
    // Rows of 301 to 304 pixels are padded to 304 bytes, so the stream's 304 pixels overrun the
    // first three widths by 3, 2 and 1 and fit the last exactly.
    for (std::int32_t width : {301, 302, 303, 304}) {
        BmpBuilder bmp = rle8();
        bmp.width = width;
        bmp.height = 1;
        bmp.pixels = fromHex("FF01 3102 0000 0001"); // 255 + 49 = 304 pixels
        const DecodedBitmap bitmap = decodeOrFail(bmp);
        ASSERT_EQ(bitmap.width, width);
        EXPECT_EQ(bitmap.pixels[0], kOpaque | kGreenRgb);
        EXPECT_EQ(bitmap.pixels[std::size_t(width) - 1], kOpaque | kBlueRgb);
    }
}

} // namespace
} // namespace nubario::testing
