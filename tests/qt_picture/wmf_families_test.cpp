// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The record families beyond outlines and fills, measured on the pixels of
// small built metafiles: text where its alignment puts it, clips that cut,
// regions, the area records, mapping, and files other readers accept.

#include "wmf_play_support.h"

#include "picture/little_endian.h"
#include "tests/support/case_names.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using platform::PictureFormat;

// Builds a metafile for each case, plays it into an image and checks pixels or the bounds of the
// ink: text, clips, regions and area records, bitmaps, tolerated files and pens. The tables carry
// lambdas or raw fields that add the records under test, while the test bodies supply the frame
// and the first objects. Slot numbers in a case therefore depend on what its test created before:
// a region is object 2 after two objects and object 1 after one. Coordinates in raw records run
// backwards, y before x and bottom before top.
constexpr std::uint16_t kTransparentBk = 1;
constexpr std::uint16_t kOpaqueBk = 2;
constexpr std::uint16_t kEtoOpaque = 0x0002;
constexpr std::uint16_t kEtoClipped = 0x0004;

// A 200 x 200 frame onto a 200 x 200 image, black text in Arial 40 px high.
WmfBuilder textFrame()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 200, 200);
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    // A negative height asks for the em size, which is what setPixelSize(40) sets in the alignment
    // test. The font takes slot 0.
    wmf.font(-40, "Arial").select(0);
    return wmf;
}

struct Alignment {
    const char *name;
    std::uint16_t flags;
    // Where the text's origin (left end of its baseline) lies relative to
    // the reference point, from the face's metrics and the text's advance.
    std::function<QPointF(const QFontMetricsF &, double advance)> origin;
    // GoogleTest finds this by argument type and prints the name instead of raw bytes.
    friend void PrintTo(const Alignment &row, std::ostream *os) { *os << row.name; }
};

// With LeftTop the reference point is the top of the cell, so the baseline lies one ascent lower;
// RightBottom puts the end of the text at the point and the baseline one descent above it.
const Alignment kAlignments[] = {
    {"LeftTop", 0x0000, [](const QFontMetricsF &m, double) { return QPointF(0, m.ascent()); }},
    {"CenterBaseline", 0x0006 | 0x0018,
     [](const QFontMetricsF &, double advance) { return QPointF(-advance / 2, 0); }},
    {"RightBottom", 0x0002 | 0x0008,
     [](const QFontMetricsF &m, double advance) { return QPointF(-advance, -m.descent()); }},
};

class WmfTextAlignmentTest : public ::testing::TestWithParam<Alignment> {};

TEST_P(WmfTextAlignmentTest, InkLiesWithinAPixelOfWhereTheAlignmentPutsIt)
{
    WmfBuilder wmf = textFrame();
    wmf.rec(fn::SetTextAlign, {GetParam().flags});
    wmf.textOut(100, 100, "HIH");
    const QImage image = play(wmf, 200, 200);

    // The face expected in Arial's place, which has the same advance widths; the measurement
    // depends on this font being installed.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    // Hinting would move the outlines to whole pixels and shift the measured box.
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, &image);
    const QString text = QStringLiteral("HIH");
    const QPointF origin =
        QPointF(100, 100) + GetParam().origin(metrics, metrics.horizontalAdvance(text));
    const QRectF expected = metrics.tightBoundingRect(text).translated(origin);
    const auto ink = inkBox(image);
    ASSERT_TRUE(ink.has_value());
    EXPECT_NEAR(ink->left(), expected.left(), 1.0);
    // The ink box's right is its last column, one less than the far edge a QRectF reports; bottom
    // likewise.
    EXPECT_NEAR(ink->right() + 1, expected.right(), 1.0);
    EXPECT_NEAR(ink->top(), expected.top(), 1.0);
    EXPECT_NEAR(ink->bottom() + 1, expected.bottom(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Records, WmfTextAlignmentTest, ::testing::ValuesIn(kAlignments), ByName{});

TEST(WmfText, TakesTheTextColourAndAnOpaqueBackgroundBehindTheCell)
{
    WmfBuilder wmf = textFrame();
    wmf.rec(fn::SetTextColor, {0x0000, 0x00FF}); // blue
    wmf.rec(fn::SetBkMode, {kOpaqueBk});
    wmf.rec(fn::SetBkColor, {0xFFFF, 0x0000}); // yellow
    wmf.textOut(20, 20, "l");
    const QImage image = play(wmf, 200, 200);
    const auto ink = inkBox(image);
    ASSERT_TRUE(ink.has_value());
    // The cell is 40 px high at least: far more than the letter's width.
    EXPECT_GE(ink->height(), 40);
    EXPECT_TRUE(hasColor(image, ink->left(), ink->top(), Qt::yellow));
    bool blue = false;
    // The stem's column depends on the font, so look along the whole middle row for one blue
    // pixel.
    for (int x = ink->left(); x <= ink->right(); ++x) {
        blue = blue || hasColor(image, x, ink->center().y(), Qt::blue);
    }
    EXPECT_TRUE(blue);
}

TEST(WmfText, ExtTextOutClipsToItsRectangleAndOpaquesIt)
{
    WmfBuilder wmf = textFrame();
    // Six letters of this size run far past x 40, so the right edge of the ink shows the clip
    // working.
    wmf.extTextOut(10, 10, kEtoClipped, {10, 10, 40, 100}, "HHHHHH");
    const auto clipped = inkBox(play(wmf, 200, 200));
    ASSERT_TRUE(clipped.has_value());
    EXPECT_LE(clipped->right(), 40);

    WmfBuilder opaque = textFrame();
    opaque.rec(fn::SetBkColor, {0x00FF, 0x0000}); // red
    opaque.extTextOut(10, 10, kEtoOpaque, {100, 100, 180, 180}, "");
    const QImage image = play(opaque, 200, 200);
    EXPECT_TRUE(hasColor(image, 140, 140, Qt::red));
    EXPECT_TRUE(isTransparent(image, 90, 90));
}

TEST(WmfText, TheAdvanceArrayPlacesEachCharacter)
{
    WmfBuilder wmf = textFrame();
    // The first advance sets where the second letter starts: x 10 plus 120. The last advance moves
    // nothing visible.
    wmf.extTextOut(10, 50, 0, {}, "II", {120, 0});
    const QImage image = play(wmf, 200, 200);
    const auto ink = inkBox(image);
    ASSERT_TRUE(ink.has_value());
    // Two narrow strokes 120 px apart, nothing between them.
    EXPECT_GE(ink->width(), 120);
    EXPECT_LE(ink->width(), 130);
    EXPECT_TRUE(isTransparent(image, ink->left() + 60, ink->center().y()));
}

TEST(WmfText, UpdateCurrentPositionCarriesOnFromTheEndOfTheLastText)
{
    WmfBuilder wmf = textFrame();
    // With this flag the text starts at the current position and moves it on; the coordinates
    // given to textOut are not used.
    wmf.rec(fn::SetTextAlign, {0x0001});
    wmf.moveTo(10, 20).textOut(0, 0, "H");
    const auto first = inkBox(play(wmf, 200, 200));
    wmf.textOut(0, 0, "H");
    const auto both = inkBox(play(wmf, 200, 200));
    ASSERT_TRUE(first && both);
    // The letter starts at 10 plus its side bearing, allowed to be anything from 0 to 6 pixels.
    EXPECT_NEAR(first->left(), 10 + 3, 3);
    // Side by side, two letters and the space between them are wider than twice one letter; drawn
    // on top of each other they would not be.
    EXPECT_GT(both->width(), 2 * first->width());
    EXPECT_EQ(both->top(), first->top());
}

struct ClipCase {
    const char *name;
    std::function<void(WmfBuilder &)> clip;
    std::vector<QPoint> inked;
    std::vector<QPoint> cut;
    friend void PrintTo(const ClipCase &row, std::ostream *os) { *os << row.name; }
};

// Each clip's edge pixels on both sides, on both axes where it has them.
const ClipCase kClips[] = {
    {"IntersectClipRect",
     [](WmfBuilder &w) {
         // Right and bottom are exclusive: 49 is the last pixel kept and 50 the first cut.
         w.rec(fn::IntersectClipRect, {50, 50, 0, 0});
     },
     {{25, 25}, {0, 0}, {49, 0}, {0, 49}, {49, 49}},
     {{75, 75}, {50, 25}, {25, 50}}},
    {"ExcludeClipRect",
     [](WmfBuilder &w) {
         // The hole is 40 to 60 on both axes, so pixels 40 to 59 are cut and 39 and 60 remain.
         w.rec(fn::ExcludeClipRect, {60, 60, 40, 40});
     },
     {{30, 30}, {39, 50}, {60, 50}, {50, 39}, {50, 60}},
     {{50, 50}, {40, 40}, {59, 59}}},
    {"SelectClipRegion",
     [](WmfBuilder &w) {
         // One band from row 0 to 100 with two spans, 0 to 30 and 70 to 100, leaves a gap over
         // columns 30 to 69.
         w.region({{0, 100, 0, 30, 70, 100}}).rec(fn::SelectClipRegion, {2});
     },
     {{10, 50}, {29, 50}, {70, 50}, {99, 50}, {29, 0}, {29, 99}},
     {{50, 50}, {30, 50}, {69, 50}}},
    {"OffsetClipRgn",
     [](WmfBuilder &w) {
         w.region({{0, 100, 0, 30}}).rec(fn::SelectClipRegion, {2});
         // The y offset first, then x: the strip from 0 to 30 moves to 60 to 90.
         w.rec(fn::OffsetClipRgn, {0, 60});
     },
     {{80, 50}, {60, 50}, {89, 50}},
     {{10, 50}, {59, 50}, {90, 50}}},
    // A window twice as tall as wide: 40 units down are 20 pixels, the
    // offset's y counted by the vertical scale.
    {"OffsetClipRgnScalesEachAxisByItsOwn",
     [](WmfBuilder &w) {
         w.window(0, 0, 100, 200);
         w.region({{0, 40, 0, 100}}).rec(fn::SelectClipRegion, {2});
         // The region's 40 units are rows 0 to 19 and move down 20 rows, to 20 to 39. Scaling y as
         // x is scaled would move them 40.
         w.rec(fn::OffsetClipRgn, {40, 0});
     },
     {{50, 20}, {50, 39}, {0, 30}, {99, 30}},
     {{50, 19}, {50, 40}}},
    {"RestoreDcBringsBackTheClipSaved",
     [](WmfBuilder &w) {
         w.rec(fn::IntersectClipRect, {100, 50, 0, 0});
         w.rec(fn::SaveDc, {});
         w.rec(fn::IntersectClipRect, {100, 20, 0, 0});
         // 0xFFFF is -1, the state saved last. Without the restore the clip would end at 20 and
         // (40, 50) would be cut.
         w.rec(fn::RestoreDc, {0xFFFF});
     },
     {{40, 50}, {49, 50}},
     {{60, 50}, {50, 50}}},
    // The inner clip has been applied to the painter by a drawing: the
    // restore must apply the outer one again.
    {"RestoreDcAfterADrawingBringsBackTheClipSaved",
     [](WmfBuilder &w) {
         w.rec(fn::IntersectClipRect, {100, 50, 0, 0});
         w.rec(fn::SaveDc, {});
         w.rec(fn::IntersectClipRect, {100, 20, 0, 0});
         w.rectangle(0, 0, 10, 10);
         w.rec(fn::RestoreDc, {0xFFFF});
     },
     {{40, 50}, {49, 50}, {20, 50}},
     {{60, 50}, {50, 50}}},
};

class WmfClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(WmfClipTest, CutsTheShapeDrawnAfterIt)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1);
    GetParam().clip(wmf);
    wmf.rectangle(0, 0, 100, 100);
    const QImage image = play(wmf);
    for (const QPoint p : GetParam().inked) {
        EXPECT_TRUE(hasColor(image, p.x(), p.y(), Qt::red)) << p.x() << ", " << p.y() << " is cut";
    }
    for (const QPoint p : GetParam().cut) {
        EXPECT_TRUE(isTransparent(image, p.x(), p.y())) << p.x() << ", " << p.y() << " is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WmfClipTest, ::testing::ValuesIn(kClips), ByName{});

struct AreaCase {
    const char *name;
    std::function<void(WmfBuilder &)> draw;
    QPoint at;
    std::optional<QColor> color; // none: left transparent
    friend void PrintTo(const AreaCase &row, std::ostream *os) { *os << row.name; }
};

// Each after a blue brush is selected as object 0.
const AreaCase kAreas[] = {
    {"FillRegionUsesItsOwnBrush",
     [](WmfBuilder &w) {
         w.brush(kSolid, kRed).region({{10, 50, 10, 50}}).rec(fn::FillRegion, {2, 1});
     },
     {30, 30},
     QColor(Qt::red)},
    {"FrameRegionEdgesOnly",
     [](WmfBuilder &w) {
         // The frame is 5 wide inside the region's edge at 10, so it covers 10 to 15 and leaves
         // the middle unpainted; the next case samples the edge at (12, 50).
         w.brush(kSolid, kRed).region({{10, 90, 10, 90}}).rec(fn::FrameRegion, {2, 1, 5, 5});
     },
     {50, 50},
     std::nullopt},
    {"FrameRegionEdge",
     [](WmfBuilder &w) {
         w.brush(kSolid, kRed).region({{10, 90, 10, 90}}).rec(fn::FrameRegion, {2, 1, 5, 5});
     },
     {12, 50},
     QColor(Qt::red)},
    {"PaintRegionUsesTheSelectedBrush",
     [](WmfBuilder &w) {
         w.region({{10, 50, 10, 50}}).rec(fn::PaintRegion, {1});
     },
     {30, 30},
     QColor(Qt::blue)},
    {"InvertRegionInvertsWhatIsBelow",
     [](WmfBuilder &w) {
         // Blue below, 0x0000FF, inverts to 0xFFFF00.
         w.rectangle(0, 0, 100, 100).region({{10, 50, 10, 50}}).rec(fn::InvertRegion, {1});
     },
     {30, 30},
     QColor(255, 255, 0)},
    {"PatBltCopiesTheBrush",
     [](WmfBuilder &w) {
         // The raster operation comes as two words, low first, making 0x00F00021, PATCOPY; then
         // height, width, y and x, which covers 10 to 50.
         w.rec(fn::PatBlt, {0x0021, 0x00F0, 40, 40, 10, 10});
     },
     {30, 30},
     QColor(Qt::blue)},
    {"PatBltBlackness",
     [](WmfBuilder &w) {
         w.rec(fn::PatBlt, {0x0042, 0x0000, 40, 40, 10, 10});
     },
     {30, 30},
     QColor(Qt::black)},
    {"PatBltEndsAtItsWidth",
     [](WmfBuilder &w) {
         w.rec(fn::PatBlt, {0x0021, 0x00F0, 40, 40, 10, 10});
     },
     {55, 30},
     std::nullopt},
    {"RoundRectFillsItsMiddle",
     [](WmfBuilder &w) {
         w.rec(fn::RoundRect, {40, 40, 90, 90, 10, 10});
     },
     {50, 50},
     QColor(Qt::blue)},
    {"RoundRectRoundsItsCorners",
     [](WmfBuilder &w) {
         // The corner arc has radius 20 around (30, 30); (12, 12) is about 25 away from that
         // centre, so outside the shape.
         w.rec(fn::RoundRect, {40, 40, 90, 90, 10, 10});
     },
     {12, 12},
     std::nullopt},
    {"SetPixelPaintsOnePixel",
     [](WmfBuilder &w) {
         w.rec(fn::SetPixel, {0x00FF, 0, 20, 70});
     },
     {70, 20},
     QColor(Qt::red)},
    {"SetPixelOnlyThatPixel",
     [](WmfBuilder &w) {
         w.rec(fn::SetPixel, {0x00FF, 0, 20, 70});
     },
     {71, 20},
     std::nullopt},
    // Ten units a pixel: (6, 16) lies in pixel (0, 1), not the nearest.
    {"SetPixelLandsOnThePixelItFallsIn",
     [](WmfBuilder &w) {
         // The point scales to (0.6, 1.6). Rounding to the nearest pixel would give (1, 2);
         // cutting off the fraction gives (0, 1).
         w.window(0, 0, 1000, 1000).rec(fn::SetPixel, {0x00FF, 0, 16, 6});
     },
     {0, 1},
     QColor(Qt::red)},
    {"SetPixelNotOnTheNextPixel",
     [](WmfBuilder &w) {
         w.window(0, 0, 1000, 1000).rec(fn::SetPixel, {0x00FF, 0, 16, 6});
     },
     {1, 1},
     std::nullopt},
};

class WmfAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(WmfAreaTest, PaintsTheColourItShould)
{
    WmfBuilder wmf = unitFrame();
    wmf.brush(kSolid, kBlue).select(0);
    GetParam().draw(wmf);
    const QImage image = play(wmf);
    const QPoint at = GetParam().at;
    if (GetParam().color) {
        EXPECT_TRUE(hasColor(image, at.x(), at.y(), *GetParam().color))
            << pixelAt(image, at.x(), at.y()).name().toStdString();
    } else {
        EXPECT_TRUE(isTransparent(image, at.x(), at.y()));
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WmfAreaTest, ::testing::ValuesIn(kAreas), ByName{});

// A 2 x 2 24-bit DIB: red and white on top, blue and green below, as
// parameter words.
std::vector<std::uint16_t> quadrantDib()
{
    QByteArray dib;
    // The info header starts with its own size, then width and height; a positive height means the
    // rows run from the bottom up.
    picture::put32(dib, 40);
    picture::put32(dib, 2);
    picture::put32(dib, 2);
    picture::put16(dib, 1);  // planes
    picture::put16(dib, 24); // bits per pixel
    // The remaining six fields are zero, which completes the 40 bytes: no compression and no
    // colour table.
    for (int i = 0; i < 6; ++i) {
        picture::put32(dib, 0);
    }
    // Bottom-up rows of blue-green-red pixels, padded to four bytes.
    dib.append(QByteArray::fromHex("ff0000"
                                   "00ff00"
                                   "0000"));
    // Second in the data, so the top row: six bytes of pixels and two of padding.
    dib.append(QByteArray::fromHex("0000ff"
                                   "ffffff"
                                   "0000"));
    std::vector<std::uint16_t> words;
    // The 40 header bytes and two rows of 8 make 56, an even number, so i + 1 stays in range and
    // 28 words result.
    for (qsizetype i = 0; i < dib.size(); i += 2) {
        // Going through an unsigned byte keeps a value such as 0xFF from sign-extending over the
        // other half of the word.
        words.push_back(std::uint16_t(std::uint8_t(dib[i]) | std::uint8_t(dib[i + 1]) << 8));
    }
    return words;
}

struct BlitCase {
    const char *name;
    std::uint16_t function;
    // Source height, width, y and x, then the same for the destination; StretchDib has one
    // colour-usage word ahead of them.
    std::vector<std::uint16_t> fields; // after the raster operation
    friend void PrintTo(const BlitCase &row, std::ostream *os) { *os << row.name; }
};

// Each draws the whole bitmap onto (0, 0)-(100, 100).
const BlitCase kBlits[] = {
    {"StretchDib", fn::StretchDib, {0, 2, 2, 0, 0, 100, 100, 0, 0}},
    {"DibStretchBlt", fn::DibStretchBlt, {2, 2, 0, 0, 100, 100, 0, 0}},
};

class WmfBitmapTest : public ::testing::TestWithParam<BlitCase> {};

TEST_P(WmfBitmapTest, StretchesTheEmbeddedBitmapOntoItsRectangle)
{
    WmfBuilder wmf = unitFrame();
    std::vector<std::uint16_t> params{0x0020, 0x00CC}; // SRCCOPY
    params.insert(params.end(), GetParam().fields.begin(), GetParam().fields.end());
    const std::vector<std::uint16_t> dib = quadrantDib();
    params.insert(params.end(), dib.begin(), dib.end());
    wmf.rec(GetParam().function, params);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 20, 20, Qt::red));
    EXPECT_TRUE(hasColor(image, 80, 20, Qt::white));
    EXPECT_TRUE(hasColor(image, 20, 80, Qt::blue));
    EXPECT_TRUE(hasColor(image, 80, 80, Qt::green));
}

INSTANTIATE_TEST_SUITE_P(Records, WmfBitmapTest, ::testing::ValuesIn(kBlits), ByName{});

// STRETCHDIB counts source rows from the bottom of a bottom-up bitmap,
// DIBSTRETCHBLT from the top.
TEST(WmfBitmap, EachRecordCountsItsSourceRowsFromItsOwnEdge)
{
    const std::vector<std::uint16_t> dib = quadrantDib();
    for (const auto &[function, color] :
         {std::pair{fn::StretchDib, QColor(Qt::blue)}, {fn::DibStretchBlt, QColor(Qt::red)}}) {
        WmfBuilder wmf = unitFrame();
        std::vector<std::uint16_t> params{0x0020, 0x00CC};
        // Of the two records only this one has the colour-usage word; adding it to the other would
        // shift its fields by one.
        if (function == fn::StretchDib) {
            params.push_back(0);
        }
        // One source pixel at row 0, column 0: the bottom left, blue, when counted from the
        // bottom, and the top left, red, when counted from the top.
        params.insert(params.end(), {1, 1, 0, 0, 100, 100, 0, 0});
        params.insert(params.end(), dib.begin(), dib.end());
        wmf.rec(function, params);
        EXPECT_TRUE(hasColor(play(wmf), 50, 50, color)) << std::hex << function;
    }
}

TEST(WmfBitmap, ABlitWithoutABitmapIsPassedOver)
{
    WmfBuilder wmf = unitFrame();
    wmf.brush(kSolid, kRed).select(0);
    // DIBSTRETCHBLT's form without a bitmap has a reserved word instead.
    wmf.rec(fn::DibStretchBlt, {0x0020, 0x00CC, 2, 2, 0, 0, 0, 100, 100, 0, 0});
    // Drawn after the blit, so red shows that playing went on past it.
    wmf.rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::red));
}

TEST(WmfBitmap, DibBitBltCopiesAtTheBitmapsOwnSize)
{
    WmfBuilder wmf = unitFrame();
    // Source y and x, height and width, then destination y and x. The two pixels each way land on
    // 10 and 11 without stretching.
    std::vector<std::uint16_t> params{0x0020, 0x00CC, 0, 0, 2, 2, 10, 10};
    const std::vector<std::uint16_t> dib = quadrantDib();
    params.insert(params.end(), dib.begin(), dib.end());
    wmf.rec(fn::DibBitBlt, params);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 10, 10, Qt::red));
    EXPECT_TRUE(hasColor(image, 11, 11, Qt::green));
    EXPECT_TRUE(isTransparent(image, 13, 13));
}

TEST(WmfBitmap, ADamagedEmbeddedBitmapIsRefusedAtItsByte)
{
    WmfBuilder wmf = unitFrame();
    std::vector<std::uint16_t> params{0x0020, 0x00CC, 2, 2, 0, 0, 100, 100, 0, 0};
    std::vector<std::uint16_t> dib = quadrantDib();
    dib[0] = 41; // an info header size no bitmap has
    params.insert(params.end(), dib.begin(), dib.end());
    wmf.rec(fn::DibStretchBlt, params);
    const std::string error = decodeError(wmf.bytes(), PictureFormat::Metafile).toStdString();
    EXPECT_EQ(error.rfind("mapa de bits incrustado: ", 0), 0u) << error;
}

// What other readers accept, drawn as they draw it.
TEST(WmfTolerance, AnInvertedPlaceableBoxDrawsAsTheUprightOne)
{
    WmfBuilder upright;
    upright.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1).rectangle(0, 0, 50, 100);
    WmfBuilder inverted = upright;
    // The checksum field is empty, so the sum is computed from the swapped bounds and still
    // matches.
    std::swap(inverted.top, inverted.bottom);
    const QImage expected = play(upright);
    EXPECT_EQ(play(inverted), expected);
    // Two blank images would be equal too, so check that something was drawn.
    EXPECT_TRUE(hasColor(expected, 25, 50, Qt::red));
}

TEST(WmfTolerance, APolygonWithTooFewPointsIsSkippedAndTheRestDrawn)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1);
    wmf.rec(fn::Polygon, {0}).polygon(fn::Polyline, {5, 5}).rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::red));
}

TEST(WmfTolerance, AFileWithoutAPlaceableHeaderIsFramedByItsWindow)
{
    WmfBuilder wmf;
    wmf.placeable = false;
    wmf.mapMode().window(100, 100, 200, 200);
    // The window runs from 100 to 300, so this rectangle is its top left quarter, pixels 0 to 50.
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1).rectangle(100, 100, 200, 200);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 25, 25, Qt::red));
    EXPECT_TRUE(isTransparent(image, 75, 75));
}

TEST(WmfTolerance, AFileWithoutHeaderOrWindowIsFramedByWhatItDraws)
{
    WmfBuilder wmf;
    wmf.placeable = false;
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1);
    // Together the shapes span 1000 to 1100 on both axes, which becomes the frame. They cover the
    // top half and the bottom right quarter, so (25, 75) stays empty.
    wmf.rectangle(1000, 1000, 1100, 1050).rectangle(1050, 1050, 1100, 1100);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 25, 25, Qt::red));
    EXPECT_TRUE(isTransparent(image, 25, 75));
    EXPECT_TRUE(hasColor(image, 75, 75, Qt::red));
}

// Pens as the format defines them.
TEST(WmfPens, AWideDashedPenDrawsSolidAndAThinOneDashes)
{
    for (const auto &[width, solid] : {std::pair{8, true}, {0, false}}) {
        WmfBuilder wmf = unitFrame();
        // An opaque background would paint the gaps, and no pixel would count as one.
        wmf.rec(fn::SetBkMode, {kTransparentBk});
        wmf.pen(1, std::int16_t(width), 0).select(0).moveTo(0, 50).lineTo(100, 50);
        const QImage image = play(wmf);
        int gaps = 0;
        for (int x = 0; x < 100; ++x) {
            gaps += isTransparent(image, x, 50);
        }
        EXPECT_EQ(gaps == 0, solid) << "width " << width << ": " << gaps << " gaps";
    }
}

TEST(WmfPens, AnOpaqueBackgroundFillsTheGapsOfADashedLine)
{
    WmfBuilder wmf = unitFrame();
    // The background mode is left at its default, opaque, which is what lets this colour into the
    // gaps.
    wmf.rec(fn::SetBkColor, {0x00FF, 0x0000}); // red
    wmf.pen(1, 0, 0).select(0).moveTo(0, 50).lineTo(100, 50);
    const QImage image = play(wmf);
    // The first dash is 18 pixels long, then a gap of 6 in the background
    // colour; without it the gap would be transparent.
    const QColor gap = pixelAt(image, 20, 50);
    const QColor dash = pixelAt(image, 8, 50);
    EXPECT_GT(gap.alpha(), 0);
    EXPECT_GT(gap.red(), gap.green() + 60);
    EXPECT_GT(gap.red(), dash.red() + 30);
}

TEST(WmfPens, FlatCapsEndAtTheLineAndSquareOnesBeyond)
{
    for (const auto &[style, inked] : {std::pair{0x0200, false}, {0x0100, true}}) {
        WmfBuilder wmf = unitFrame();
        // The pen is 10 wide, so a square cap reaches 5 past the end at 80, over x 83, and a flat
        // one stops at 80.
        wmf.pen(std::uint16_t(style), 10, 0).select(0).moveTo(20, 50).lineTo(80, 50);
        EXPECT_EQ(!isTransparent(play(wmf), 83, 50), inked) << std::hex << style;
    }
}

TEST(WmfPens, AnInsideFramePenStaysInsideTheShapesBox)
{
    WmfBuilder wmf = unitFrame();
    // Centred on the edge at x 20, a pen 10 wide would cover 15 to 25; kept inside, it covers 20
    // to 30. So 18 must be clear and 22 black.
    wmf.pen(6, 10, 0).brush(kHollow, 0).select(0).select(1).rectangle(20, 20, 80, 80);
    const QImage image = play(wmf);
    EXPECT_TRUE(isTransparent(image, 18, 50));
    EXPECT_TRUE(hasColor(image, 22, 50, Qt::black));
}

} // namespace
} // namespace nubario::testing
