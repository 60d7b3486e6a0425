// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bitmaps short of a complete, sane file fail with what is wrong and the
// byte it lies at, never crash or read past the end.

#include "bitmap_samples.h"
#include "bmp_builder.h"

#include "picture/bitmap_decoder.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

using picture::PictureError;

// Feeds damaged, oversized and unsupported bitmaps to picture::bmp and checks the whole error,
// message and byte offset together. Recipes start from the sound samples and cut the bytes, change
// a builder field or replace the RLE stream; one parameterized test decodes them through
// decodeBitmapFile. The offset points at the header or masks for a refused field, at the end of
// the data for a cut, and at the start of the step for a misplaced RLE run or move. Two further
// tests go through decodeDib, whose offsets lack the 14 bytes of the file header.
Bytes prefix(Bytes bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

Bytes chopped(Bytes bytes, std::size_t count)
{
    // count must not exceed the size: the unsigned subtraction would wrap.
    bytes.resize(bytes.size() - count);
    return bytes;
}

Bytes with(const std::function<void(BmpBuilder &)> &change, BmpBuilder bmp = direct(24))
{
    // bmp is a copy, and its pixels were packed before the change. A case that alters the size or
    // depth therefore has a header at odds with its 3 x 2 pixel data, and must fail on the header
    // first.
    change(bmp);
    return bmp.bytes();
}

// rle8()'s pixels start at byte 1078: 14 + 40 header bytes, 256 colours.
constexpr std::uint64_t kRleAt = 1078;

Bytes rleWith(const char *hex)
{
    BmpBuilder bmp = rle8();
    // The streams run against a 3 x 2 image. In 0100 0000 0100 0000 0100 0001 two runs and two
    // line ends take eight bytes and use up both rows, so the third run is refused at kRleAt + 8.
    // In 000300 an absolute run wants three pixels but the data stops after one, so the error lies
    // at the end, kRleAt + 3.
    bmp.pixels = fromHex(hex);
    return bmp.bytes();
}

BmpBuilder bitFields16(std::array<std::uint32_t, 4> masks)
{
    BmpBuilder bmp;
    bmp.width = 2;
    bmp.bitsPerPixel = 16;
    bmp.compression = 3;
    bmp.masks = masks;
    bmp.pixels = fromHex("00000000");
    return bmp;
}

struct BadBitmap {
    const char *name;
    std::function<Bytes()> build;
    PictureError error;
    friend void PrintTo(const BadBitmap &row, std::ostream *os) { *os << row.name; }
};

// Offsets to check against the header: pixel offset at 10, header size at 14, width at 18, height
// at 22, planes at 26, depth at 28, compression at 30, and masks at 14 + 40 = 54. A bad height
// alone is still reported at 18, with the pair of dimensions. For cut files the number is the
// remaining length, such as 54 + 24 - 1 = 77.
const BadBitmap kBad[] = {
    {"Empty", [] { return Bytes(); }, {"no es un mapa de bits (firma inválida)", {}}},
    {"WrongMagic",
     [] {
         Bytes bytes = direct(24).bytes();
         bytes[1] = std::byte{'N'};
         return bytes;
     },
     {"no es un mapa de bits (firma inválida)", {}}},
    {"OnlyTheMagic",
     [] { return fromHex("424D"); },
     {"mapa de bits demasiado corto para la cabecera", 2}},
    {"TruncatedInfoHeader",
     [] { return prefix(direct(24).bytes(), 30); },
     {"mapa de bits demasiado corto para la cabecera", 30}},
    {"UnknownHeaderSize",
     [] { return with([](BmpBuilder &b) { b.headerBytes = 100; }); },
     {"cabecera de mapa de bits de tamaño desconocido: 100 bytes", 14}},
    {"TruncatedPixels",
     [] { return chopped(direct(24).bytes(), 1); },
     {"datos de píxeles incompletos", 77}},
    {"TruncatedIndexedPixels",
     [] { return chopped(indexed(8).bytes(), 4); },
     {"datos de píxeles incompletos", 1082}},
    {"OffsetPastTheEnd",
     [] { return with([](BmpBuilder &b) { b.offset = 5000; }); },
     {"desplazamiento de los píxeles fuera del archivo: 5000", 10}},
    {"OffsetInsideThePalette",
     [] { return with([](BmpBuilder &b) { b.offset = 60; }, indexed(8)); },
     {"desplazamiento de los píxeles dentro de la cabecera o la paleta: 60", 10}},
    // Only a core header's palette is sized by the offset; no palette is
    // shorter than nothing.
    {"Os2CoreOffsetInsideTheHeader",
     [] { return with([](BmpBuilder &b) { b.offset = 20; }, indexed(8, 12)); },
     {"desplazamiento de los píxeles dentro de la cabecera o la paleta: 20", 10}},
    {"TruncatedPalette",
     [] { return prefix(indexed(8).bytes(), 14 + 40 + 100); },
     {"paleta incompleta", 154}},
    {"ZeroWidth",
     [] { return with([](BmpBuilder &b) { b.width = 0; }); },
     {"dimensiones inválidas: 0x2", 18}},
    {"NegativeWidth",
     [] { return with([](BmpBuilder &b) { b.width = -3; }); },
     {"dimensiones inválidas: -3x2", 18}},
    {"ZeroHeight",
     [] { return with([](BmpBuilder &b) { b.height = 0; }); },
     {"dimensiones inválidas: 3x0", 18}},
    {"AbsurdDimensions",
     [] {
         return with([](BmpBuilder &b) {
             b.width = 100000;
             b.height = 100000;
         });
     },
     {"mapa de bits demasiado grande: 100000x100000 píxeles (como mucho 2097152)", 18}},
    {"AbsurdTopDownHeight",
     [] { return with([](BmpBuilder &b) { b.height = -2147483647 - 1; }); },
     {"mapa de bits demasiado grande: 3x2147483648 píxeles (como mucho 2097152)", 18}},
    {"OneRowTooManyForTheBudget",
     [] {
         return with([](BmpBuilder &b) {
             // The limit of 2097152 is 2048 * 1024, so one more row of 2048 makes 2099200 and is
             // refused.
             b.width = 2048;
             b.height = 1025;
         });
     },
     {"mapa de bits demasiado grande: 2048x1025 píxeles (como mucho 2097152)", 18}},
    {"Rle4096Square",
     [] {
         BmpBuilder bmp = rle8();
         // An RLE stream can be tiny and still claim a huge image, so the declared size must be
         // judged before the stream; this one claims 16777216 pixels.
         bmp.width = 4096;
         bmp.height = 4096;
         return bmp.bytes();
     },
     {"mapa de bits demasiado grande: 4096x4096 píxeles (como mucho 2097152)", 18}},
    {"TwoPlanes",
     [] { return with([](BmpBuilder &b) { b.planes = 2; }); },
     {"número de planos inválido: 2", 26}},
    {"SevenBitsPerPixel",
     [] { return with([](BmpBuilder &b) { b.bitsPerPixel = 7; }); },
     {"profundidad de color no admitida: 7 bits", 28}},
    {"SixtyFourBitsPerPixel",
     [] { return with([](BmpBuilder &b) { b.bitsPerPixel = 64; }); },
     {"profundidad de color no admitida: 64 bits", 28}},
    {"RleOnTwentyFourBits",
     [] { return with([](BmpBuilder &b) { b.compression = 1; }); },
     {"compresión no admitida: RLE8 a 24 bits por píxel", 30}},
    {"Rle4OnEightBits",
     [] { return with([](BmpBuilder &b) { b.compression = 2; }, indexed(8)); },
     {"compresión no admitida: RLE4 a 8 bits por píxel", 30}},
    {"BitFieldsOnTwentyFourBits",
     [] { return with([](BmpBuilder &b) { b.compression = 3; }); },
     {"compresión no admitida: campos de bits a 24 bits por píxel", 30}},
    {"UnknownCompression",
     [] { return with([](BmpBuilder &b) { b.compression = 11; }); },
     {"compresión no admitida: 11 a 24 bits por píxel", 30}},
    {"EmbeddedJpeg",
     [] { return with([](BmpBuilder &b) { b.compression = 4; }); },
     {"mapa de bits con una imagen JPEG dentro: no admitido", 30}},
    {"EmbeddedPng",
     [] { return with([](BmpBuilder &b) { b.compression = 5; }); },
     {"mapa de bits con una imagen PNG dentro: no admitido", 30}},
    // As writers store them: the embedded image has the depth, the header 0.
    {"EmbeddedJpegOfNoDepth",
     [] {
         return with([](BmpBuilder &b) {
             // The depth of 0 would be refused by itself, as NoDepthUncompressed shows, so the
             // compression has to be looked at first to name the JPEG.
             b.compression = 4;
             b.bitsPerPixel = 0;
         });
     },
     {"mapa de bits con una imagen JPEG dentro: no admitido", 30}},
    {"EmbeddedPngOfNoDepth",
     [] {
         return with([](BmpBuilder &b) {
             b.compression = 5;
             b.bitsPerPixel = 0;
         });
     },
     {"mapa de bits con una imagen PNG dentro: no admitido", 30}},
    {"NoDepthUncompressed",
     [] { return with([](BmpBuilder &b) { b.bitsPerPixel = 0; }); },
     {"profundidad de color no admitida: 0 bits", 28}},
    {"Os2Huffman",
     [] {
         return with(
             [](BmpBuilder &b) {
                 // The 64-byte header gives the codes other meanings: 3 is Huffman 1D here and bit
                 // fields in a 40-byte header. indexed(1) supplies a one-bit depth, so the
                 // compression alone is at fault.
                 b.headerBytes = 64;
                 b.compression = 3;
             },
             indexed(1));
     },
     {"compresión no admitida: Huffman 1D a 1 bits por píxel", 30}},
    {"Os2Rle24",
     [] {
         return with([](BmpBuilder &b) {
             b.headerBytes = 64;
             b.compression = 4;
         });
     },
     {"compresión no admitida: RLE24 a 24 bits por píxel", 30}},
    {"NonContiguousMask",
     [] {
         // Red covers bits 10 to 14 plus a stray bit 0. Blue leaves bit 0 free, so the masks do
         // not overlap and the gap is what fails.
         return bitFields16({0x7C01, 0x03E0, 0x001E, 0}).bytes();
     },
     {"máscara de color no contigua", 54}},
    {"MaskWiderThanThePixel",
     [] {
         // Red lies in bits 16 to 20, in one piece but outside a 16-bit pixel.
         return bitFields16({0x1F0000, 0x03E0, 0x001F, 0}).bytes();
     },
     {"máscara de color más ancha que el píxel", 54}},
    {"MasksCutShort",
     [] {
         // Masks start at 54 and take four bytes apiece, so 60 falls inside the second.
         return prefix(bitFields16({0x7C00, 0x03E0, 0x001F, 0}).bytes(), 60);
     },
     {"máscaras de color incompletas", 60}},
    {"RleTopDown",
     [] {
         BmpBuilder bmp = rle8();
         // A negative height means rows from the top down, which compressed bitmaps may not use;
         // the error points at the height field, byte 22.
         bmp.height = -2;
         return bmp.bytes();
     },
     {"mapa de bits comprimido de arriba abajo", 22}},
    {"RleRunPastTheLastRow",
     [] { return rleWith("0100 0000 0100 0000 0100 0001"); },
     {"secuencia RLE más allá de la última fila", kRleAt + 8}},
    {"RleAbsoluteRunPastTheLastRow",
     [] { return rleWith("0000 0000 0003 000102 00 0001"); },
     {"secuencia RLE más allá de la última fila", kRleAt + 4}},
    {"RleTooManyRows",
     [] { return rleWith("0000 0000 0000 0001"); },
     {"secuencia RLE más allá de la última fila", kRleAt + 4}},
    {"RleDeltaPastTheImage",
     [] { return rleWith("0002 0005 0001"); },
     {"desplazamiento RLE fuera de la imagen", kRleAt}},
    {"RleDeltaPastTheRow",
     [] { return rleWith("0002 0400 0001"); },
     {"desplazamiento RLE fuera de la imagen", kRleAt}},
    // Up 2 of a 2-row image lands past the last row: only its first pixel
    // (a delta to the very end) is still inside.
    {"RleDeltaPastTheLastRowByOnePixel",
     [] { return rleWith("0002 0102 0001"); },
     {"desplazamiento RLE fuera de la imagen", kRleAt}},
    {"RleWithoutEndMark",
     [] { return rleWith("0300 0000 0300 0000"); },
     {"datos RLE incompletos", kRleAt + 8}},
    {"RleAbsoluteDataPastTheEnd",
     [] { return rleWith("000300"); },
     {"datos RLE incompletos", kRleAt + 3}},
    {"RleTruncatedDelta", [] { return rleWith("000201"); }, {"datos RLE incompletos", kRleAt + 3}},
};

class BadBitmapTest : public ::testing::TestWithParam<BadBitmap> {};

TEST_P(BadBitmapTest, FailsWithItsReasonAndOffset)
{
    const auto decoded = picture::bmp::decodeBitmapFile(GetParam().build());
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), GetParam().error) << decoded.error().message();
}

INSTANTIATE_TEST_SUITE_P(Table, BadBitmapTest, ::testing::ValuesIn(kBad), ByName{});

// Without a file header the offsets count from the DIB's first byte.
TEST(BadDib, OffsetsCountFromTheInfoHeader)
{
    BmpBuilder bmp = direct(24);
    bmp.fileHeader = false;
    Bytes bytes = bmp.bytes();
    // The 3 x 2 picture needs 24 pixel bytes and ten are left, so the data stops at 50; with a
    // file header the same cut would be at 64.
    bytes.resize(40 + 10);
    const auto decoded = picture::bmp::decodeDib(bytes);
    ASSERT_FALSE(decoded.ok());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(decoded.error(), (PictureError{"datos de píxeles incompletos", 50}));
}

TEST(BadDib, HeaderAloneHasNoPixels)
{
    BmpBuilder bmp = direct(24);
    bmp.fileHeader = false;
    // The header is complete at 40 bytes, so the reason is the missing pixels and not a short
    // header.
    const auto decoded = picture::bmp::decodeDib(prefix(bmp.bytes(), 40));
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), (PictureError{"datos de píxeles incompletos", 40}));
}

} // namespace
} // namespace nubario::testing
