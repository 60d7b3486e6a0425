// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bitmaps: every depth and compression the game may meet decodes to the
// right pixels.

#include "bitmap_samples.h"
#include "bmp_builder.h"
#include "test_pictures.h"

#include "platform/qt/picture/bitmap_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nubario::test {
namespace {

using platform::PictureFormat;

QByteArray toQt(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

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
         bmp.colorsUsed = 4;
         return bmp;
     },
     kColours},
    {"Indexed8CoreHeader", [] { return indexed(8, 12); }, kColours},
    {"TopDown24",
     [] {
         BmpBuilder bmp = direct(24);
         bmp.height = -2;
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
    const auto picture = decodeOrFail(toQt(GetParam().build().bytes()), PictureFormat::Bitmap);
    const auto *bitmap = dynamic_cast<const platform::BitmapPicture *>(picture.get());
    ASSERT_NE(bitmap, nullptr);
    const QImage &image = bitmap->image();
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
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
    bmp.pixels = packRows(1, {{1, 0, 1, 1, 0, 0, 0, 0, 1}});
    const auto picture = decodeOrFail(toQt(bmp.bytes()), PictureFormat::Bitmap);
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
    const auto picture = decodeOrFail(toQt(direct(24).bytes()), PictureFormat::Bitmap);
    ASSERT_TRUE(picture);
    const QImage image = renderOnto(*picture, 30, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(2, 2), 0xFFFF0000u); // top-left pixel stretched
}

} // namespace
} // namespace nubario::test
