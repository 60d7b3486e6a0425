// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The bull's-eye pointer as an ARGB pixmap at the screen's device pixel
// ratio, with its hot spot in the units each platform plugin reads.
#include "platform/qt/windows/qt_cursor.h"
#include "platform/qt/windows/qt_embedded_pictures.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

using platform::HotSpotUnits;

// Samples single pixels along the row and column through (15, 15), so a ring of the wrong radius
// or colour shows up as a named coordinate.
TEST(BullsEyeDesign, ShowsTheRingsAroundTheHotSpotAndNothingElse)
{
    const platform::QtEmbeddedPictures embedded;
    const QImage &design = embedded.bullsEyeDesign();
    ASSERT_EQ(design.size(), QSize(32, 32));
    struct Case {
        QPoint pixel;
        QColor colour; // alpha 0: transparent
    };
    // Offsets are from the centre (15, 15): black at 10, white at 6, black at 2, white at 3. The
    // pixel at 8 lies in the gap between two rings and must be clear, like the corners.
    const Case cases[] = {
        {{15 + 10, 15}, Qt::black},         {{15, 15 - 10}, Qt::black}, // outer ring
        {{15 + 6, 15}, Qt::white},                                      // middle ring
        {{15 + 2, 15}, Qt::black},          {{15 - 3, 15}, Qt::white},  // inner ring, its edge
        {{15 + 8, 15}, QColor(0, 0, 0, 0)}, {{0, 0}, QColor(0, 0, 0, 0)},
        {{31, 31}, QColor(0, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixel.x() << "," << c.pixel.y());
        const QColor seen = design.pixelColor(c.pixel);
        EXPECT_EQ(seen.alpha(), c.colour.alpha());
        // A fully transparent pixel shows no colour, so only its alpha is compared.
        if (c.colour.alpha() != 0) {
            EXPECT_EQ(seen.rgb(), c.colour.rgb());
        }
    }
}

TEST(BullsEyeCursor, IsDrawnAtTheDevicePixelRatioWithItsHotSpotScaledForThePlatform)
{
    const platform::QtEmbeddedPictures embedded;
    const QImage &design = embedded.bullsEyeDesign();
    struct Case {
        qreal ratio;
        HotSpotUnits units;
        QSize devicePixels;
        QPoint hotSpot;
    };
    // With DevicePixels the hot spot grows with the ratio: 15 * 2.0 = 30, and 15 * 1.5 = 22.5,
    // which must round up to 23. With Logical it stays at 15 while the pixmap still grows to 64 x
    // 64.
    const Case cases[] = {
        {1.0, HotSpotUnits::DevicePixels, {32, 32}, {15, 15}},
        {2.0, HotSpotUnits::DevicePixels, {64, 64}, {30, 30}},
        {1.5, HotSpotUnits::DevicePixels, {48, 48}, {23, 23}},
        {1.0, HotSpotUnits::Logical, {32, 32}, {15, 15}},
        {2.0, HotSpotUnits::Logical, {64, 64}, {15, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << c.ratio << " units " << static_cast<int>(c.units));
        const QCursor cursor = platform::scaledCursor(design, QPoint(15, 15), c.ratio, c.units);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QPixmap pixmap = cursor.pixmap();
        EXPECT_EQ(pixmap.size(), c.devicePixels);
        EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
        // Without alpha the gaps between the rings would be drawn opaque.
        EXPECT_TRUE(pixmap.hasAlphaChannel());
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        // Of the ratios here, 1.5 gives no whole block per design pixel, so the exact comparison
        // is made at 2.0 alone.
        if (c.ratio != 2.0) {
            continue;
        }
        // Each design pixel is a 2 x 2 block: the rings keep their size.
        const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Integer division sends shown columns 6 and 7 both to design column 3. Mismatches
                // are summed, so a bad scaling gives one failure with a count rather than up to
                // 4096 of them.
                differing += shown.pixel(x, y) != design.pixel(x / 2, y / 2);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace nubario::testing
