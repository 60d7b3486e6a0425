// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bitmaps short of a complete, sane file fail with their reason, never
// crash or read past the end.

#include "bitmap_samples.h"
#include "bmp_builder.h"

#include "picture/bitmap_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nubario::test {
namespace {

// Builds damaged or unsupported bitmaps and checks that platform::checkBitmap refuses them with
// the exact Spanish reason. The recipes start from the sound 3 x 2 samples and cut or edit the
// finished bytes, change a builder field before the bytes are made, or swap in another RLE stream.
// A table pairs a recipe with its reason, and one parameterized test runs the recipe and compares
// the message. Cutting takes a count no greater than the size, since resize would otherwise
// lengthen the data.
Bytes prefix(Bytes bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

Bytes chopped(Bytes bytes, std::size_t count)
{
    // The subtraction is unsigned, so a count above the size would wrap to a huge length.
    bytes.resize(bytes.size() - count);
    return bytes;
}

// build is a recipe, not ready bytes, so the builders run inside the test that needs them and not
// while the table is being set up.
struct BadBitmap {
    const char *name;
    std::function<Bytes()> build;
    const char *reason;
};

// The builder comes in by value, so a change stays within one case. It runs after the sample's
// pixels were packed, so a new width, height or depth alters the header and leaves the 3 x 2 pixel
// data as it was.
Bytes with(const std::function<void(BmpBuilder &)> &change, BmpBuilder bmp = direct(24))
{
    change(bmp);
    return bmp.bytes();
}

Bytes rleWith(const char *hex)
{
    BmpBuilder bmp = rle8();
    // The header still says 3 x 2, which is what the streams overrun: 0400 0001 is a run of four
    // pixels of index 0 in a row of three, and 0300 0000 0300 0000 fills both rows but lacks the
    // end mark 0001.
    bmp.pixels = fromHex(hex);
    return bmp.bytes();
}

const BadBitmap kBad[] = {
    {"Empty", [] { return Bytes(); }, "no es un mapa de bits (firma inválida)"},
    {"WrongMagic",
     [] {
         Bytes bytes = direct(24).bytes();
         bytes[1] = std::byte{'N'};
         return bytes;
     },
     "no es un mapa de bits (firma inválida)"},
    {"OnlyTheMagic", [] { return fromHex("424D"); },
     "mapa de bits demasiado corto para la cabecera"},
    {"TruncatedInfoHeader", [] { return prefix(direct(24).bytes(), 30); },
     "mapa de bits demasiado corto para la cabecera"},
    {"UnknownHeaderSize", [] { return with([](BmpBuilder &b) { b.headerBytes = 20; }); },
     "cabecera de mapa de bits desconocida"},
    {"TruncatedPixels", [] { return chopped(direct(24).bytes(), 1); },
     "datos de píxeles incompletos"},
    {"TruncatedIndexedPixels", [] { return chopped(indexed(8).bytes(), 4); },
     "datos de píxeles incompletos"},
    {"OffsetPastTheEnd", [] { return with([](BmpBuilder &b) { b.offset = 5000; }); },
     "desplazamiento de los píxeles fuera del archivo"},
    {"OffsetInsideThePalette",
     [] { return with([](BmpBuilder &b) { b.offset = 60; }, indexed(8)); },
     "desplazamiento de los píxeles inválido"},
    {"TruncatedPalette", [] { return prefix(indexed(8).bytes(), 14 + 40 + 100); },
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
         // The file still carries pixels for 3 x 2, so the expected reason holds only if the size
         // is judged before the length of the pixel data.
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
    const auto check = platform::checkBitmap(GetParam().build());
    // Stops here on success, as there would be no error to read.
    ASSERT_FALSE(check.ok());
    EXPECT_EQ(check.error().message(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Table, BadBitmapTest, testing::ValuesIn(kBad),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace nubario::test
