// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bitmaps: every depth and compression the game may meet decodes to the
// right pixels; anything short of a complete file fails with its reason.

#include "bmp_builder.h"
#include "test_pictures.h"

#include "platform/picture/bitmap_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nubario::test {
namespace {

using platform::PictureFormat;

// Decodes generated bitmaps through the picture decoder and inspects the QImage of the
// BitmapPicture that comes out. direct and indexed build one 3 x 2 picture as colours or palette
// indices, and rle8 and rle4 replace the indexed pixels with streams that draw it too, so one
// expected table serves the valid cases. Separate tests cover one-bit rows and painting over a
// larger target. The second half breaks these samples and compares the decoder's error text
// through decodeError.
constexpr std::uint32_t kRedRgb = 0xFF0000;
constexpr std::uint32_t kGreenRgb = 0x00FF00;
constexpr std::uint32_t kBlueRgb = 0x0000FF;
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;

// 3 x 2 pixels, top row first: red green blue / white red green.
const std::vector<std::vector<std::uint32_t>> kColours = {
    {kRedRgb, kGreenRgb, kBlueRgb},
    {kWhiteRgb, kRedRgb, kGreenRgb},
};
// kIndices looked up in kPalette gives kColours: bottom row 3 0 1 is white red green.
const std::vector<std::uint32_t> kPalette = {kRedRgb, kGreenRgb, kBlueRgb, kWhiteRgb};
const std::vector<std::vector<std::uint32_t>> kIndices = {{0, 1, 2}, {3, 0, 1}};

BmpBuilder direct(std::uint16_t bits)
{
    BmpBuilder bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bitsPerPixel = bits;
    bmp.pixels = packRows(bits, kColours);
    return bmp;
}

BmpBuilder indexed(std::uint16_t bits, std::uint32_t headerBytes = 40)
{
    BmpBuilder bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bitsPerPixel = bits;
    bmp.headerBytes = headerBytes;
    bmp.palette = kPalette;
    // Unused entries are black, filling the table to 16 colours at 4 bits or 256 at 8. At 1 bit
    // this would cut the palette to two, too few for kIndices, so that depth is built by hand in
    // its own test.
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
    bmp.pixels = QByteArray::fromHex("010301000101"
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
    // After 0003 come the nibbles 3 0 1 and a filler 0; these two bytes already end on a word. In
    // 0120 the run is one pixel long and takes the high nibble, 2.
    bmp.pixels = QByteArray::fromHex("00033010"
                                     "0000"
                                     "0201"
                                     "0120"
                                     "0001");
    return bmp;
}

// build is called within the test, so the pixels are packed when the case runs; expected is copied
// from kColours while the table is set up, so kColours has to stand above the table.
struct ValidBitmap {
    const char *name;
    std::function<BmpBuilder()> build;
    std::vector<std::vector<std::uint32_t>> expected;
};

const ValidBitmap kValid[] = {
    {"Direct24", [] { return direct(24); }, kColours},
    {"Direct32", [] { return direct(32); }, kColours},
    {"Indexed8", [] { return indexed(8); }, kColours},
    {"Indexed4", [] { return indexed(4); }, kColours},
    {"Indexed8ShortPalette",
     [] {
         BmpBuilder bmp = indexed(8);
         bmp.palette = kPalette;
         // A count of 4 tells the decoder that the pixels start after four entries, not after the
         // 256 the depth allows; left at 0 it would mean 256.
         bmp.colorsUsed = 4;
         return bmp;
     },
     kColours},
    {"Indexed8CoreHeader", [] { return indexed(8, 12); }, kColours},
    {"TopDown24",
     [] {
         BmpBuilder bmp = direct(24);
         bmp.height = -2;
         // The rows are given in swapped order, which undoes packRows' own reversal and leaves the
         // top row first, as height -2 declares.
         bmp.pixels = packRows(24, {kColours[1], kColours[0]});
         return bmp;
     },
     kColours},
    {"Rle8", rle8, kColours},
    {"Rle4", rle4, kColours},
};

class ValidBitmapTest : public testing::TestWithParam<ValidBitmap> {};

TEST_P(ValidBitmapTest, DecodesEveryPixel)
{
    const auto picture = decodeOrFail(GetParam().build().bytes(), PictureFormat::Bitmap);
    const auto *bitmap = dynamic_cast<const platform::BitmapPicture *>(picture.get());
    // dynamic_cast gives null for a picture of another kind and for a null pointer alike, so this
    // covers a failed decode too.
    ASSERT_NE(bitmap, nullptr);
    const QImage &image = bitmap->image();
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // The table holds 0x00RRGGBB while pixel returns the alpha in the top byte, so full
            // opacity is added before comparing.
            EXPECT_EQ(image.pixel(x, y), 0xFF000000u | GetParam().expected[y][x]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ValidBitmapTest, testing::ValuesIn(kValid),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Bitmap, OneBitPerPixelUsesItsTwoColours)
{
    BmpBuilder bmp;
    bmp.width = 9; // a row longer than one byte
    bmp.height = 1;
    bmp.bitsPerPixel = 1;
    bmp.palette = {0x000000, kWhiteRgb};
    // Nine bits take two bytes, 10110000 and 10000000, and the row is then padded to four. Index 1
    // is white, as the palette puts black first.
    bmp.pixels = packRows(1, {{1, 0, 1, 1, 0, 0, 0, 0, 1}});
    const auto picture = decodeOrFail(bmp.bytes(), PictureFormat::Bitmap);
    const auto *bitmap = dynamic_cast<const platform::BitmapPicture *>(picture.get());
    ASSERT_NE(bitmap, nullptr);
    const std::vector<bool> white = {true, false, true, true, false, false, false, false, true};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(bitmap->image().pixel(x, 0), white[std::size_t(x)] ? 0xFFFFFFFFu : 0xFF000000u)
            << x;
    }
}

TEST(Bitmap, PaintsOpaqueOverTheWholeTarget)
{
    const auto picture = decodeOrFail(direct(24).bytes(), PictureFormat::Bitmap);
    ASSERT_TRUE(picture);
    // The 3 x 2 picture grows tenfold, so a source pixel covers 10 x 10 target pixels.
    const QImage image = renderOnto(*picture, 30, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // An assertion rather than an expectation, so a failure reports one pixel instead of
            // up to 600.
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(2, 2), 0xFFFF0000u); // top-left pixel stretched
}

struct BadBitmap {
    const char *name;
    std::function<QByteArray()> build;
    const char *reason;
};

QByteArray with(const std::function<void(BmpBuilder &)> &change, BmpBuilder bmp = direct(24))
{
    // The pixels were packed before this change, so a new width or height is a false claim about 3
    // x 2 pixel data. The expected size reasons depend on dimensions being judged before the
    // data's length.
    change(bmp);
    return bmp.bytes();
}

QByteArray rleWith(const char *hex)
{
    BmpBuilder bmp = rle8();
    // The three-pixel width and the two rows stay in force. 0002 0005 moves up five rows in an
    // image of two; 0002 01 stops before the second of the delta's two bytes.
    bmp.pixels = QByteArray::fromHex(hex);
    return bmp.bytes();
}

const BadBitmap kBad[] = {
    {"Empty", [] { return QByteArray(); }, "no es un mapa de bits (firma inválida)"},
    {"WrongMagic",
     [] {
         QByteArray bytes = direct(24).bytes();
         bytes[1] = 'N';
         return bytes;
     },
     "no es un mapa de bits (firma inválida)"},
    {"OnlyTheMagic", [] { return QByteArray("BM"); },
     "mapa de bits demasiado corto para la cabecera"},
    {"TruncatedInfoHeader", [] { return direct(24).bytes().left(30); },
     "mapa de bits demasiado corto para la cabecera"},
    {"UnknownHeaderSize", [] { return with([](BmpBuilder &b) { b.headerBytes = 20; }); },
     "cabecera de mapa de bits desconocida"},
    {"TruncatedPixels", [] { return direct(24).bytes().chopped(1); },
     "datos de píxeles incompletos"},
    {"TruncatedIndexedPixels", [] { return indexed(8).bytes().chopped(4); },
     "datos de píxeles incompletos"},
    {"OffsetPastTheEnd", [] { return with([](BmpBuilder &b) { b.offset = 5000; }); },
     "desplazamiento de los píxeles fuera del archivo"},
    {"OffsetInsideThePalette",
     [] { return with([](BmpBuilder &b) { b.offset = 60; }, indexed(8)); },
     "desplazamiento de los píxeles inválido"},
    {"TruncatedPalette", [] { return indexed(8).bytes().left(14 + 40 + 100); },
     "paleta incompleta"},
    {"MoreColoursThanTheDepthHolds",
     [] { return with([](BmpBuilder &b) { b.colorsUsed = 17; }, indexed(4)); }, "paleta inválida"},
    {"ZeroWidth", [] { return with([](BmpBuilder &b) { b.width = 0; }); }, "dimensiones inválidas"},
    {"NegativeWidth", [] { return with([](BmpBuilder &b) { b.width = -3; }); },
     "dimensiones inválidas"},
    {"ZeroHeight", [] { return with([](BmpBuilder &b) { b.height = 0; }); },
     "dimensiones inválidas"},
    {"AbsurdDimensions",
     [] {
         return with([](BmpBuilder &b) {
             b.width = 100000;
             b.height = 100000;
         });
     },
     "dimensiones excesivas: 100000x100000"},
    {"AbsurdTopDownHeight", [] { return with([](BmpBuilder &b) { b.height = -2147483647 - 1; }); },
     "dimensiones excesivas: 3x2147483648"},
    {"TooManyPixels",
     [] {
         return with([](BmpBuilder &b) {
             b.width = 8000;
             b.height = 8000;
         });
     },
     "dimensiones excesivas: 8000x8000"},
    {"TwoPlanes", [] { return with([](BmpBuilder &b) { b.planes = 2; }); },
     "número de planos inválido"},
    {"SevenBitsPerPixel", [] { return with([](BmpBuilder &b) { b.bitsPerPixel = 7; }); },
     "profundidad de color no admitida"},
    {"RleOnTwentyFourBits", [] { return with([](BmpBuilder &b) { b.compression = 1; }); },
     "compresión no admitida"},
    {"EmbeddedJpeg", [] { return with([](BmpBuilder &b) { b.compression = 4; }); },
     "compresión no admitida"},
    {"RleTopDown",
     [] {
         BmpBuilder bmp = rle8();
         // A negative height asks for top-down rows, which a compressed bitmap may not have.
         bmp.height = -2;
         return bmp.bytes();
     },
     "mapa de bits comprimido invertido"},
    {"RleRunPastTheRow", [] { return rleWith("04000001"); }, "secuencia RLE desbordada"},
    {"RleAbsoluteRunPastTheRow", [] { return rleWith("00040001020300000001"); },
     "secuencia RLE desbordada"},
    {"RleTooManyRows", [] { return rleWith("0100000001000000010000000001"); },
     "secuencia RLE desbordada"},
    {"RleRunAfterTheLastRow", [] { return rleWith("010000000100000001000001"); },
     "secuencia RLE desbordada"},
    {"RleDeltaPastTheImage", [] { return rleWith("000200050001"); }, "secuencia RLE desbordada"},
    {"RleWithoutEndMark", [] { return rleWith("0300000003000000"); }, "datos RLE incompletos"},
    {"RleAbsoluteDataPastTheEnd", [] { return rleWith("000300"); }, "datos RLE incompletos"},
    {"RleTruncatedDelta", [] { return rleWith("000201"); }, "datos RLE incompletos"},
};

class BadBitmapTest : public testing::TestWithParam<BadBitmap> {};

TEST_P(BadBitmapTest, FailsWithItsReason)
{
    // toStdString gives UTF-8, which is what the accented reasons in the table are compared as.
    EXPECT_EQ(decodeError(GetParam().build(), PictureFormat::Bitmap).toStdString(),
              GetParam().reason);
}

// The name becomes part of the test's name, so entries need distinct names of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, BadBitmapTest, testing::ValuesIn(kBad),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace nubario::test
