// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// What depends on the device a metafile was made for: the mapping modes of
// fixed units, the raster operations that combine with what lies below,
// and flood fills that read back what has been drawn.

#include "platform/qt/picture/picture_render.h"
#include "tests/support/case_names.h"
#include "wmf_play_support.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

// Plays small metafiles into images and checks pixels where the result depends on what is already
// drawn: raster operations first, then flood fills. The raster cases carry a function that
// computes the expected colour; the flood cases carry functions that append their own records
// between steps the test shares. Object numbers are slots, the lowest free one taken first, so the
// order of pen, brush and remove calls decides what each select means. Coordinates enter raw
// records as the bit pattern of a signed 16-bit value.
std::uint16_t w(int value)
{
    return std::uint16_t(std::int16_t(value));
}

// The sixteen binary raster operations, bit by bit on 24-bit colours.
struct RopCase {
    const char *name;
    std::uint16_t code;
    // Works on full 32-bit values, so an inverted result has its top byte set; callers mask it
    // with 0xFFFFFF before use.
    std::function<std::uint32_t(std::uint32_t pen, std::uint32_t dest)> result;
};

// Codes 1 to 16 as the record stores them. With the pen and destination colours below, XorPen
// gives 0xC06FC5 and MaskPen 0x300010.
const RopCase kRops[] = {
    {"Black", 1, [](std::uint32_t, std::uint32_t) { return 0u; }},
    {"NotMergePen", 2, [](std::uint32_t p, std::uint32_t d) { return ~(p | d); }},
    {"MaskNotPen", 3, [](std::uint32_t p, std::uint32_t d) { return ~p & d; }},
    {"NotCopyPen", 4, [](std::uint32_t p, std::uint32_t) { return ~p; }},
    {"MaskPenNot", 5, [](std::uint32_t p, std::uint32_t d) { return p & ~d; }},
    {"Not", 6, [](std::uint32_t, std::uint32_t d) { return ~d; }},
    {"XorPen", 7, [](std::uint32_t p, std::uint32_t d) { return p ^ d; }},
    {"NotMaskPen", 8, [](std::uint32_t p, std::uint32_t d) { return ~(p & d); }},
    {"MaskPen", 9, [](std::uint32_t p, std::uint32_t d) { return p & d; }},
    {"NotXorPen", 10, [](std::uint32_t p, std::uint32_t d) { return ~(p ^ d); }},
    {"Nop", 11, [](std::uint32_t, std::uint32_t d) { return d; }},
    {"MergeNotPen", 12, [](std::uint32_t p, std::uint32_t d) { return ~p | d; }},
    {"CopyPen", 13, [](std::uint32_t p, std::uint32_t) { return p; }},
    {"MergePenNot", 14, [](std::uint32_t p, std::uint32_t d) { return p | ~d; }},
    {"MergePen", 15, [](std::uint32_t p, std::uint32_t d) { return p | d; }},
    {"White", 16, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
};

// Across the channels these two hold all four pairings of a pen bit with a destination bit: red
// has 1 on 1, 1 on 0 and 0 on 0, and green adds 0 on 1. Two different operations differ for at
// least one pairing, so no two of the sixteen expect the same colour.
constexpr std::uint32_t kPenColor = rgb(0xF0, 0x0F, 0x55);
constexpr std::uint32_t kDestColor = rgb(0x30, 0x60, 0x90);

QColor colorOf(std::uint32_t value)
{
    return QColor(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
}

void PrintTo(const RopCase &c, std::ostream *os)
{
    *os << c.name;
}

class WmfRop2Test : public ::testing::TestWithParam<RopCase> {};

// What lies below covers the left 60 pixels; the fill reaches past them
// onto unpainted pixels, which combine as white paper, but for the no-op,
// which draws nothing.
TEST_P(WmfRop2Test, FillsAndLinesCombineWithWhatLiesBelowBitByBit)
{
    WmfBuilder wmf = unitFrame();
    // The pen takes slot 0 and the brush slot 1. The null pen keeps an outline out of the base
    // rectangle.
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kDestColor).select(0).select(1);
    wmf.rectangle(0, 0, 60, 100);
    // These take slots 2 and 3. Only the brush is selected here, so the next rectangle is still
    // drawn without an outline.
    wmf.brush(kSolid, kPenColor).pen(0, 10, kPenColor).select(2);
    // Set after the base is drawn, so that the base keeps its plain colour and only what follows
    // is combined.
    wmf.rec(fn::SetRop2, {GetParam().code});
    wmf.rectangle(10, 10, 90, 40);
    wmf.select(0).select(3).moveTo(10, 75).lineTo(90, 75);
    const QImage image = play(wmf);
    const QColor expected = colorOf(GetParam().result(kPenColor, kDestColor) & 0xFFFFFF);
    EXPECT_TRUE(hasColor(image, 50, 25, expected))
        << "fill " << pixelAt(image, 50, 25).name().toStdString() << ", expected "
        << expected.name().toStdString();
    EXPECT_TRUE(hasColor(image, 50, 75, expected))
        << "line " << pixelAt(image, 50, 75).name().toStdString() << ", expected "
        << expected.name().toStdString();
    EXPECT_TRUE(hasColor(image, 50, 5, colorOf(kDestColor)));
    // x 80 lies inside the fill but beyond the base, which ends at 60.
    if (GetParam().code == 11) {
        EXPECT_TRUE(isTransparent(image, 80, 25));
    } else {
        const QColor onPaper = colorOf(GetParam().result(kPenColor, 0xFFFFFF) & 0xFFFFFF);
        EXPECT_TRUE(hasColor(image, 80, 25, onPaper))
            << "on paper " << pixelAt(image, 80, 25).name().toStdString() << ", expected "
            << onPaper.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, WmfRop2Test, ::testing::ValuesIn(kRops), ByName{});

TEST(WmfRop2, AnOperationOverUnpaintedPixelsReadsThemAsWhitePaper)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kPenColor).select(0).select(1);
    wmf.rec(fn::SetRop2, {7}).rectangle(20, 20, 80, 80);
    const QImage image = play(wmf);
    // XOR with white inverts the pen colour: 0xF00F55 gives 0x0FF0AA.
    EXPECT_TRUE(hasColor(image, 50, 50, colorOf(~kPenColor & 0xFFFFFF)));
    EXPECT_TRUE(isTransparent(image, 10, 10));
}

// Flood fills: a blue brush takes slot 1 after what each case draws first.
struct FloodCase {
    const char *name;
    std::function<void(WmfBuilder &)> draw;  // with the objects of slots 0 and 1
    std::function<void(WmfBuilder &)> flood; // after the blue brush
    std::vector<std::pair<QPoint, std::optional<QColor>>> expected; // none: transparent
};

// FLOODFILL: colour, y, x. EXTFLOODFILL: mode, colour, y, x.
void floodFill(WmfBuilder &wmf, int x, int y, std::uint32_t color)
{
    // The colour is split low word first, green above red: kGreen becomes 0xFF00 and 0x0000.
    wmf.rec(fn::FloodFill, {std::uint16_t((color >> 16 & 0xFF) | (color >> 8 & 0xFF) << 8),
                            std::uint16_t(color & 0xFF), w(y), w(x)});
}

void extFloodFill(WmfBuilder &wmf, std::uint16_t mode, int x, int y, std::uint32_t color)
{
    wmf.rec(fn::ExtFloodFill, {mode, std::uint16_t((color >> 16 & 0xFF) | (color >> 8 & 0xFF) << 8),
                               std::uint16_t(color & 0xFF), w(y), w(x)});
}

// Border mode spreads until it meets the given colour; surface mode spreads only through pixels of
// that colour.
constexpr std::uint16_t kBorder = 0;
constexpr std::uint16_t kSurface = 1;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kGreen = rgb(0, 255, 0);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);

void outlinedEllipse(WmfBuilder &wmf)
{
    // Hollow, so the inside stays unpainted and only the thin outline can stop a fill.
    wmf.pen(0, 0, kBlack).brush(kHollow, 0).select(0).select(1).ellipse(10, 10, 90, 90);
}

void redSquareWithGreenMiddle(WmfBuilder &wmf)
{
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1).rectangle(20, 20, 80, 80);
    // Freeing slot 1 lets the green brush take it, so this helper too leaves just slots 0 and 1 in
    // use.
    wmf.remove(1).brush(kSolid, kGreen).select(1).rectangle(40, 40, 60, 60);
}

// Each draw must leave slots 0 and 1 occupied and no others, because the test frees slot 1 and
// expects the blue brush to land there.
const FloodCase kFloods[] = {
    {"BorderFillsInsideTheOutline",
     outlinedEllipse,
     [](WmfBuilder &wmf) { floodFill(wmf, 50, 50, kBlack); },
     {{{50, 50}, QColor(Qt::blue)}, {{20, 50}, QColor(Qt::blue)}, {{5, 5}, std::nullopt}}},
    {"BorderFillOutsideStopsAtTheOutline",
     outlinedEllipse,
     [](WmfBuilder &wmf) { extFloodFill(wmf, kBorder, 3, 3, kBlack); },
     // To every edge of the target, on both axes.
     {{{3, 3}, QColor(Qt::blue)},
      {{96, 96}, QColor(Qt::blue)},
      {{50, 50}, std::nullopt},
      {{0, 50}, QColor(Qt::blue)},
      {{99, 50}, QColor(Qt::blue)},
      {{50, 0}, QColor(Qt::blue)},
      {{50, 99}, QColor(Qt::blue)}}},
    {"BorderSeedOnTheBorderFillsNothing",
     [](WmfBuilder &wmf) {
         // The seed itself has the border colour, so the red must survive.
         wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1).rectangle(0, 0, 100, 100);
     },
     [](WmfBuilder &wmf) { floodFill(wmf, 50, 50, kRed); },
     {{{50, 50}, QColor(Qt::red)}}},
    {"AntialiasedDiagonalOutlineHoldsTheFill",
     [](WmfBuilder &wmf) {
         wmf.pen(0, 0, kBlack).brush(kHollow, 0).select(0).select(1);
         // A diamond with corners at (50, 7), (93, 50), (50, 93) and (7, 50). Its slanted edges
         // blend with the paper, so the fill meets mixed colours as well as black; the points at
         // (10, 10) and (90, 90) would show a leak.
         wmf.polygon(fn::Polygon, {50, 7, 93, 50, 50, 93, 7, 50});
     },
     [](WmfBuilder &wmf) { floodFill(wmf, 50, 50, kBlack); },
     {{{50, 50}, QColor(Qt::blue)},
      {{30, 50}, QColor(Qt::blue)},
      {{10, 10}, std::nullopt},
      {{90, 90}, std::nullopt}}},
    {"SurfaceFillsTheSeedsColourOnly",
     redSquareWithGreenMiddle,
     [](WmfBuilder &wmf) { extFloodFill(wmf, kSurface, 30, 30, kRed); },
     {{{30, 30}, QColor(Qt::blue)},
      {{70, 70}, QColor(Qt::blue)},
      {{50, 50}, QColor(Qt::green)},
      {{10, 10}, std::nullopt}}},
    {"SurfaceOfAnotherColourThanTheSeedFillsNothing",
     redSquareWithGreenMiddle,
     [](WmfBuilder &wmf) { extFloodFill(wmf, kSurface, 30, 30, kGreen); },
     {{{30, 30}, QColor(Qt::red)}}},
    {"SurfaceOfWhiteFillsTheUnpaintedPaper",
     redSquareWithGreenMiddle,
     [](WmfBuilder &wmf) { extFloodFill(wmf, kSurface, 5, 5, kWhite); },
     {{{5, 5}, QColor(Qt::blue)}, {{95, 50}, QColor(Qt::blue)}, {{30, 30}, QColor(Qt::red)}}},
    {"BorderOfGreenFillsOverRedUpToTheGreen",
     redSquareWithGreenMiddle,
     [](WmfBuilder &wmf) { floodFill(wmf, 30, 30, kGreen); },
     {{{30, 30}, QColor(Qt::blue)}, {{50, 50}, QColor(Qt::green)}}},
    {"ASeedOutsideTheFrameFillsNothing",
     outlinedEllipse,
     [](WmfBuilder &wmf) { floodFill(wmf, 150, 50, kBlack); },
     {{{3, 3}, std::nullopt}, {{50, 50}, std::nullopt}}},
    {"TheClipCutsTheFill",
     outlinedEllipse,
     [](WmfBuilder &wmf) {
         // Stored bottom, right, top, left: only x below 50 may be painted.
         wmf.rec(fn::IntersectClipRect, {100, 50, 0, 0});
         // The seed at x 50 is just past the clip, yet (30, 50) must turn blue: the clip limits
         // what is painted, not where the fill spreads.
         floodFill(wmf, 50, 60, kBlack);
     },
     {{{30, 50}, QColor(Qt::blue)}, {{70, 50}, std::nullopt}}},
};

void PrintTo(const FloodCase &c, std::ostream *os)
{
    *os << c.name;
}

class WmfFloodFillTest : public ::testing::TestWithParam<FloodCase> {};

TEST_P(WmfFloodFillTest, FillsWhatTheSeedReaches)
{
    WmfBuilder wmf = unitFrame();
    GetParam().draw(wmf);
    wmf.remove(1).brush(kSolid, kBlue).select(1);
    GetParam().flood(wmf);
    const QImage image = play(wmf);
    for (const auto &[at, color] : GetParam().expected) {
        if (color) {
            EXPECT_TRUE(hasColor(image, at.x(), at.y(), *color))
                << at.x() << "," << at.y() << ": "
                << pixelAt(image, at.x(), at.y()).name().toStdString();
        } else {
            EXPECT_TRUE(isTransparent(image, at.x(), at.y())) << at.x() << "," << at.y();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WmfFloodFillTest, ::testing::ValuesIn(kFloods), ByName{});

// Same steps as the BorderFillsInsideTheOutline case, so the two tests below differ from it only
// in the device they draw on.
WmfBuilder floodedEllipse()
{
    WmfBuilder wmf = unitFrame();
    outlinedEllipse(wmf);
    wmf.remove(1).brush(kSolid, kBlue).select(1);
    floodFill(wmf, 50, 50, kBlack);
    return wmf;
}

TEST(WmfFloodFill, FloodsInDevicePixelsOnAScreenOfTwoPixelsAUnit)
{
    const auto picture = decodeOrFail(floodedEllipse().bytes(), platform::PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    const QImage image = platform::renderPicture(*picture, QSize(100, 100), 2.0);
    ASSERT_EQ(image.width(), 200);
    // Twice the frame units: (100, 100) is the seed at (50, 50), (40, 100) is (20, 50) inside the
    // ellipse and (10, 10) is (5, 5) outside it.
    EXPECT_TRUE(hasColor(image, 100, 100, Qt::blue));
    EXPECT_TRUE(hasColor(image, 40, 100, Qt::blue));
    EXPECT_TRUE(isTransparent(image, 10, 10));
}

TEST(WmfFloodFill, ADeviceThatCannotBeReadBackSkipsTheFillAndDrawsTheRest)
{
    const auto picture = decodeOrFail(floodedEllipse().bytes(), platform::PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    QPixmap pixmap(100, 100);
    // A new pixmap's contents are undefined, so it is cleared before anything is checked for
    // transparency.
    pixmap.fill(Qt::transparent);
    {
        // Scoped so that painting has ended before the pixmap is converted.
        QPainter painter(&pixmap);
        picture->paint(painter, QRectF(0, 0, 100, 100));
    }
    const QImage image = pixmap.toImage();
    // The fill is absent, while the outline's top at (50, 10) proves that other records were
    // drawn.
    EXPECT_FALSE(hasColor(image, 50, 50, Qt::blue));
    EXPECT_FALSE(isTransparent(image, 50, 10));
}

} // namespace
} // namespace nubario::testing
