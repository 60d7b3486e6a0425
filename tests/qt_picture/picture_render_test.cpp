// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Rendering for high-density screens: the helper renders at the device
// pixel ratio, so the result is as sharp as a plain rendering at that many
// pixels.

#include "test_pictures.h"
#include "wmf_play_support.h"

#include "platform/qt/picture/picture_render.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace nubario::testing {
namespace {

// Gives the greatest distance between two images in one channel of one pixel, alpha included. Both
// must have the same size, as the loops follow a and read b at the same coordinates. Pixels (10,
// 20, 30, 255) and (12, 20, 25, 255) differ by 2, 0, 5 and 0, which counts as 5; empty images give
// 0.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

class RenderRatioTest : public ::testing::TestWithParam<qreal> {};

TEST_P(RenderRatioTest, MetafileIsDrawnAtDevicePixelsNotScaledUp)
{
    const auto load = platform::loadPictureFile(runtimeDir() + "/Yinyang.wmf");
    ASSERT_TRUE(load) << errorOf(load);
    const qreal ratio = GetParam();
    const QImage hiDpi = platform::renderPicture(*load.value(), QSize(49, 33), ratio);
    // A fractional size rounds up so the picture's last part row and column still fit: at ratio
    // 1.5, 49 x 33 is 73.5 x 49.5 and the image 74 x 50.
    ASSERT_EQ(hiDpi.size(), QSize(int(std::ceil(49 * ratio)), int(std::ceil(33 * ratio))));
    EXPECT_EQ(hiDpi.devicePixelRatio(), ratio);
    // Compared with the rounded size divided back, since 74 / 1.5 is about 49.33 and not the 49
    // asked for.
    EXPECT_EQ(hiDpi.deviceIndependentSize(), QSizeF(hiDpi.size()) / ratio);

    // A plain rendering onto as many device pixels: an upscaled low-density
    // rendering would differ along every edge.
    QImage plain(hiDpi.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the picture is painted over
    // it.
    plain.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are compared.
        QPainter painter(&plain);
        // The target keeps the unrounded size, 73.5 x 49.5 at ratio 1.5. Stretching to the full 74
        // x 50 would change the scale and shift the edges.
        load.value()->paint(painter, QRectF(0, 0, 49 * ratio, 33 * ratio));
    }
    // A difference of up to 2 in 255 passes as rounding; a shifted or blurred edge gives far more.
    EXPECT_LE(largestChannelDifference(hiDpi, plain), 2);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RenderRatioTest, ::testing::Values(1.0, 1.5, 2.0, 3.0),
                         [](const auto &info) {
                             // A test name may not hold a dot, so the ratio is split into whole
                             // and tenth: 1.5 gives 15 tenths and the name Ratio1_5.
                             const auto tenths = std::lround(info.param * 10);
                             return "Ratio" + std::to_string(tenths / 10) + "_" +
                                    std::to_string(tenths % 10);
                         });

TEST(RenderPicture, TransparentWhereThePictureDrawsNothing)
{
    WmfBuilder wmf = unitFrame();
    // The null pen is object 0 and the red brush object 1, in the order they are made. Without an
    // outline, the red ends at half the width, which is x = 20 of the 40 device pixels checked
    // below.
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1).rectangle(0, 0, 50, 100);
    const auto picture = decodeOrFail(wmf.bytes(), platform::PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    const QImage image = platform::renderPicture(*picture, QSize(20, 10), 2.0);
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixel(5, 10), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(image.pixel(35, 10)), 0);
}

TEST(RenderPicture, EmptySizeOrBadRatioGivesANullImage)
{
    // A picture that loads well, so the null images can come just from the size or the ratio; the
    // last check confirms that it does render with good values.
    const auto load = platform::loadPictureFile(runtimeDir() + "/dibujo.bmp");
    ASSERT_TRUE(load) << errorOf(load);
    EXPECT_TRUE(platform::renderPicture(*load.value(), QSize(0, 10), 1.0).isNull());
    EXPECT_TRUE(platform::renderPicture(*load.value(), QSize(10, 10), 0.0).isNull());
    EXPECT_TRUE(platform::renderPicture(*load.value(), QSize(10, 10), -1.0).isNull());
    EXPECT_FALSE(platform::renderPicture(*load.value(), QSize(10, 10), 1.0).isNull());
}

} // namespace
} // namespace nubario::testing
