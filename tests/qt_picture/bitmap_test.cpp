// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bitmaps on Qt: the loader's image holds the decoded pixels, opaque, and
// covers its whole target when painted.

#include "bitmap_samples.h"
#include "bmp_builder.h"
#include "test_pictures.h"

#include "platform/qt/picture/bitmap_picture.h"

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

using platform::PictureFormat;

// Qt takes char pointers, hence the cast. This constructor copies the bytes, so the result
// outlives the temporary that callers pass in.
QByteArray toQt(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// The returned pointer reaches into the picture, so the caller must keep its shared_ptr alive
// while using the image. A null picture and one of another type both record a failure and give
// null.
const QImage *imageOf(const std::shared_ptr<const platform::QtPicture> &picture)
{
    const auto *bitmap = dynamic_cast<const platform::BitmapPicture *>(picture.get());
    EXPECT_NE(bitmap, nullptr);
    return bitmap ? &bitmap->image() : nullptr;
}

TEST(QtBitmap, ImageHoldsTheDecodedPixels)
{
    const auto picture = decodeOrFail(toQt(rle8().bytes()), PictureFormat::Bitmap);
    const QImage *image = imageOf(picture);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // QImage::pixel gives alpha in the top byte, so the sample colour is compared with
            // that byte set to 255.
            EXPECT_EQ(image->pixel(x, y), 0xFF000000u | kColours[std::size_t(y)][std::size_t(x)])
                << x << "," << y;
        }
    }
}

TEST(QtBitmap, AlphaInTheFileIsDropped)
{
    BmpBuilder bmp = direct(32);
    bmp.headerBytes = 124;
    bmp.compression = 3;
    // The fourth mask claims the top byte as alpha. The first row is then one red at alpha 0, 64
    // and 128, and all three must come out as 0xFFFF0000.
    bmp.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    bmp.pixels = packRows(32, {{0x00FF0000, 0x40FF0000, 0x80FF0000}, {0, 0, 0}});
    const auto picture = decodeOrFail(toQt(bmp.bytes()), PictureFormat::Bitmap);
    const QImage *image = imageOf(picture);
    ASSERT_NE(image, nullptr);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image->pixel(x, 0), 0xFFFF0000u) << x;
    }
}

TEST(QtBitmap, PaintsOpaqueOverTheWholeTarget)
{
    const auto picture = decodeOrFail(toQt(direct(24).bytes()), PictureFormat::Bitmap);
    ASSERT_TRUE(picture);
    // Three by two pixels stretched to 30 by 20 make blocks of 10 by 10, so (2, 2) lies well
    // inside the first one.
    const QImage image = renderOnto(*picture, 30, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(2, 2), 0xFFFF0000u); // top-left pixel stretched
}

TEST(QtBitmap, RefusalReadsAsTheReasonAtItsByte)
{
    BmpBuilder bmp = direct(24);
    bmp.bitsPerPixel = 7;
    // Byte 28 is where the file stores its bits per pixel, the field spoiled above.
    EXPECT_EQ(decodeError(toQt(bmp.bytes()), PictureFormat::Bitmap).toStdString(),
              "profundidad de color no admitida: 7 bits en el byte 28");
}

} // namespace
} // namespace nubario::testing
