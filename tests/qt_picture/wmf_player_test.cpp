// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// What the player draws, measured on pixels of small built metafiles.

#include "tests/support/case_names.h"
#include "wmf_play_support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

// The pen is created first and takes object slot 0, the brush slot 1. A test that creates another
// object on top of this finds it in slot 2.
WmfBuilder redFill()
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1);
    return wmf;
}

// A shape to be filled within the box 20..80 on both axes. The rows share one set of probes, so a
// new row has to cover the same middle and stay in the same box.
struct FilledShape {
    const char *name;
    // Runs after the null pen and the red brush are selected, so it adds just the drawing record.
    std::function<void(WmfBuilder &)> draw;
    friend void PrintTo(const FilledShape &row, std::ostream *os) { *os << row.name; }
};

const FilledShape kFilledShapes[] = {
    {"Rectangle", [](WmfBuilder &w) { w.rectangle(20, 20, 80, 80); }},
    {"Ellipse", [](WmfBuilder &w) { w.ellipse(20, 20, 80, 80); }},
    {"Polygon",
     [](WmfBuilder &w) {
         // Points are x, y pairs in one flat list: four corners here, with the last side left to
         // the player to close.
         w.polygon(fn::Polygon, {20, 20, 80, 20, 80, 80, 20, 80});
     }},
    {"PolyPolygon",
     [](WmfBuilder &w) {
         w.polyPolygon({{20, 20, 80, 20, 80, 80, 20, 80}});
     }},
    // Start equal to end: the whole ellipse.
    {"FullPie", [](WmfBuilder &w) { w.arc(fn::Pie, 20, 20, 80, 80, 80, 50, 80, 50); }},
    {"FullChord", [](WmfBuilder &w) { w.arc(fn::Chord, 20, 20, 80, 80, 0, 50, 0, 50); }},
};

class FilledShapeTest : public ::testing::TestWithParam<FilledShape> {};

TEST_P(FilledShapeTest, FillsItsInteriorWithTheBrushAndNothingElse)
{
    WmfBuilder wmf = redFill();
    GetParam().draw(wmf);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 50, 50, Qt::red));
    // The middle row is where the ellipse is widest, reaching x = 20, so x = 30 is inside it as
    // well as the square. A probe near a corner such as (25, 25) would miss the ellipse: it is 35
    // from the centre, with a radius of 30.
    EXPECT_TRUE(hasColor(image, 30, 50, Qt::red));
    EXPECT_TRUE(isTransparent(image, 10, 10));
    EXPECT_TRUE(isTransparent(image, 90, 50));
    EXPECT_TRUE(isTransparent(image, 50, 95));
}

INSTANTIATE_TEST_SUITE_P(Records, FilledShapeTest, ::testing::ValuesIn(kFilledShapes), ByName{});

TEST(WmfPlayer, HollowBrushLeavesTheInsideUntouchedAndThePenDrawsTheEdge)
{
    WmfBuilder wmf = unitFrame();
    // The hollow brush still carries red, so a player that ignored the style would ink the centre.
    wmf.pen(kSolid, 4, 0).brush(kHollow, kRed).select(0).select(1).rectangle(20, 20, 80, 80);
    const QImage image = play(wmf);
    EXPECT_TRUE(isTransparent(image, 50, 50));
    EXPECT_TRUE(hasColor(image, 20, 50, Qt::black));
    // The four-unit pen is centred on the outline, so around the bottom edge at 80 it also covers
    // the row at 79.
    EXPECT_TRUE(hasColor(image, 50, 79, Qt::black));
}

TEST(WmfPlayer, NullPenAndHollowBrushDrawNothing)
{
    WmfBuilder wmf = unitFrame();
    // The null pen keeps a width of 4: if the style were ignored, its stroke would be wider than
    // the sampling step of 3 below and could not slip between samples.
    wmf.pen(kNullPen, 4, 0).brush(kHollow, 0).select(0).select(1).rectangle(20, 20, 80, 80);
    const QImage image = play(wmf);
    for (int y = 0; y < 100; y += 3) {
        for (int x = 0; x < 100; x += 3) {
            // ASSERT stops at the first inked sample instead of reporting up to 34 x 34 of them.
            ASSERT_TRUE(isTransparent(image, x, y)) << x << "," << y;
        }
    }
}

TEST(WmfPlayer, DefaultsAreBlackPenAndWhiteBrush)
{
    // No object is created or selected, so the pen and brush are the ones the player starts with.
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100).rectangle(20, 20, 80, 80);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 50, 50, Qt::white));
    // The one-pixel pen straddles the pixel edge at x = 20: half black over
    // the white fill.
    const QColor edge = pixelAt(image, 20, 50);
    EXPECT_EQ(edge.alpha(), 255);
    // Half black over white is about 128; the limit of 160 leaves room for rounding but rules out
    // a bare white fill. Equal red and blue below rule out a tint.
    EXPECT_LT(edge.red(), 160);
    EXPECT_EQ(edge.red(), edge.blue());
}

TEST(WmfPlayer, StretchesOntoTheTargetRectangleOnly)
{
    const auto picture = decodeOrFail(redFill().rectangle(0, 0, 100, 100).bytes(),
                                      platform::PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the transparency checks depend on this fill.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        // The 100 x 100 frame is squeezed to 50 x 20, covering x 25..74 and y 40..59. The probes
        // sit one pixel inside two opposite corners and a few pixels beyond each side.
        picture->paint(painter, QRectF(25, 40, 50, 20));
    }
    EXPECT_TRUE(hasColor(image, 26, 41, Qt::red));
    EXPECT_TRUE(hasColor(image, 73, 58, Qt::red));
    EXPECT_TRUE(isTransparent(image, 23, 50));
    EXPECT_TRUE(isTransparent(image, 50, 38));
    EXPECT_TRUE(isTransparent(image, 77, 50));
    EXPECT_TRUE(isTransparent(image, 50, 62));
}

TEST(WmfPlayer, LeavesThePainterAsItFoundIt)
{
    const auto picture = decodeOrFail(redFill().rectangle(0, 0, 100, 100).bytes(),
                                      platform::PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    // Left unfilled, as only the painter's state is checked and never the pixels.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Pen, brush and transform are all set to values unlike a fresh painter's, so a reset to
    // defaults would be noticed just as a leftover from playing would.
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::cyan);
    painter.translate(1, 2);
    picture->paint(painter, QRectF(0, 0, 10, 10));
    EXPECT_EQ(painter.pen(), QPen(Qt::green, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::cyan));
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(1, 2));
    // Antialiasing is off in a new QPainter and is not turned on here, so finding it on would mean
    // paint() left it behind.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

// Quadrant samples of an ellipse over the whole frame.
constexpr QPoint kUpperRight{75, 25};
// Each sample is 25 from the centre on both axes, about 35 away in all, so it is well inside the
// radius of 50 and clear of the horizontal and vertical rays.
constexpr QPoint kUpperLeft{25, 25};
constexpr QPoint kLowerLeft{25, 75};
constexpr QPoint kLowerRight{75, 75};

// One pie: its rays are in logical units, while the samples are device pixels. In every row
// `filled` and `empty` together name all four quadrants, so a sweep that is too long fails as well
// as one that is too short.
struct PieCase {
    const char *name;
    bool flipY;
    // Gives a direction from the ellipse's centre and need not lie on the curve; the same goes for
    // `end`.
    QPoint start;
    QPoint end;
    std::vector<QPoint> filled;
    std::vector<QPoint> empty;
    friend void PrintTo(const PieCase &row, std::ostream *os) { *os << row.name; }
};

const PieCase kPies[] = {
    {"RightToTopIsTheUpperRight",
     false,
     {100, 50},
     {50, 0},
     {kUpperRight},
     {kUpperLeft, kLowerLeft, kLowerRight}},
    {"TopToRightIsTheOtherThree",
     false,
     {50, 0},
     {100, 50},
     {kUpperLeft, kLowerLeft, kLowerRight},
     {kUpperRight}},
    {"LeftToBottomIsTheLowerLeft",
     false,
     {0, 50},
     {50, 100},
     {kLowerLeft},
     {kUpperLeft, kUpperRight, kLowerRight}},
    // Only the direction of the rays counts, not their length.
    {"FarPointsGiveTheSameRays",
     false,
     {1000, 50},
     {50, -1000},
     {kUpperRight},
     {kUpperLeft, kLowerLeft, kLowerRight}},
    // Counter-clockwise as seen on screen, also with y growing upwards.
    {"FlippedYStillRunsCounterClockwiseOnScreen",
     true,
     {100, 50},
     {50, 100},
     {kUpperRight},
     {kUpperLeft, kLowerLeft, kLowerRight}},
};

class PieTest : public ::testing::TestWithParam<PieCase> {};

TEST_P(PieTest, SweepsCounterClockwiseFromTheStartRayToTheEndRay)
{
    const PieCase &pie = GetParam();
    WmfBuilder wmf;
    wmf.mapMode();
    if (pie.flipY) {
        // Logical y = 100 lands on the top row and y = 0 at the bottom, so the flipped row's end
        // point (50, 100) is the top of the screen and its pie matches the unflipped right-to-top
        // one.
        wmf.window(0, 100, 100, -100);
    } else {
        wmf.window(0, 0, 100, 100);
    }
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1);
    // The record holds signed 16-bit coordinates; the farthest row points, 1000 and -1000, fit.
    wmf.arc(fn::Pie, 0, 0, 100, 100, std::int16_t(pie.start.x()), std::int16_t(pie.start.y()),
            std::int16_t(pie.end.x()), std::int16_t(pie.end.y()));
    const QImage image = play(wmf);
    for (QPoint p : pie.filled) {
        EXPECT_TRUE(hasColor(image, p.x(), p.y(), Qt::red)) << p.x() << "," << p.y();
    }
    for (QPoint p : pie.empty) {
        EXPECT_TRUE(isTransparent(image, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, PieTest, ::testing::ValuesIn(kPies), ByName{});

TEST(WmfPlayer, ChordFillsOnlyTheSegmentCutOffByItsChord)
{
    WmfBuilder pie = redFill();
    pie.arc(fn::Pie, 0, 0, 100, 100, 100, 50, 50, 0);
    WmfBuilder chord = redFill();
    chord.arc(fn::Chord, 0, 0, 100, 100, 100, 50, 50, 0);
    const QImage pieImage = play(pie);
    const QImage chordImage = play(chord);
    // The chord from (100, 50) to (50, 0) is the line x - y = 50. (80, 22) gives 58, beyond the
    // line, and is 41 from the centre, so it is in the segment. (60, 40) gives 20, on the centre's
    // side, where only the pie reaches.
    EXPECT_TRUE(hasColor(chordImage, 80, 22, Qt::red));
    EXPECT_TRUE(hasColor(pieImage, 60, 40, Qt::red));
    EXPECT_TRUE(isTransparent(chordImage, 60, 40));
}

TEST(WmfPlayer, ArcStrokesTheCurveAndFillsNothing)
{
    WmfBuilder wmf = unitFrame();
    // A red brush is selected so that a wrongly filled arc would show.
    wmf.pen(kSolid, 3, 0).brush(kSolid, kRed).select(0).select(1);
    wmf.arc(fn::Arc, 0, 0, 100, 100, 100, 50, 50, 0);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 85, 15, Qt::black)); // on the arc at 45 degrees
    // Between the centre and the curve, where a pie with the same rays would be filled.
    EXPECT_TRUE(isTransparent(image, 65, 35));
    EXPECT_TRUE(isTransparent(image, 15, 85)); // the opposite side of the ellipse
}

TEST(WmfPlayer, LineToDrawsFromTheCurrentPositionAndMovesIt)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kSolid, 3, 0).select(0);
    wmf.moveTo(10, 50).lineTo(90, 50).lineTo(90, 90);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 50, 50, Qt::black));
    // Reached only if the second line starts at (90, 50), where the first one ended; from (10, 50)
    // it would pass through (50, 70) instead.
    EXPECT_TRUE(hasColor(image, 90, 70, Qt::black));
    EXPECT_TRUE(isTransparent(image, 50, 30));
    EXPECT_TRUE(isTransparent(image, 10, 70)); // no line from the origin
}

TEST(WmfPlayer, PolylineStrokesWithoutClosingOrFilling)
{
    WmfBuilder wmf = redFill();
    // Slots 0 and 1 belong to redFill, so the new pen is slot 2. The red brush stays selected,
    // ready to show up if the polyline were filled.
    wmf.pen(kSolid, 3, 0).select(2).polygon(fn::Polyline, {10, 10, 90, 10, 90, 90});
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 50, 10, Qt::black));
    EXPECT_TRUE(hasColor(image, 90, 50, Qt::black));
    EXPECT_TRUE(isTransparent(image, 50, 50)); // inside: not filled
    EXPECT_TRUE(isTransparent(image, 40, 40)); // on the closing edge: not drawn
}

struct FillCase {
    std::uint16_t mode;
    bool holeFilled;
    friend void PrintTo(const FillCase &row, std::ostream *os);
};

// Serves both as the test's name and as the printed value. Any mode but 1 is named Winding, so a
// third mode would need its own name here.
std::string nameOf(const FillCase &row)
{
    return row.mode == 1 ? "Alternate" : "Winding";
}

void PrintTo(const FillCase &row, std::ostream *os)
{
    *os << nameOf(row);
}

class FillModeTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillModeTest, NestedSquaresOfOneOrientation)
{
    WmfBuilder wmf = redFill();
    wmf.rec(fn::SetPolyFillMode, {GetParam().mode});
    // Both squares run the same way round. A ray from the centre crosses two edges, an even
    // number, so mode 1 leaves a hole; the winding count is 2, not 0, so mode 2 fills it. With one
    // square reversed the count would be 0 and the modes would look alike.
    wmf.polyPolygon({{10, 10, 90, 10, 90, 90, 10, 90}, {30, 30, 70, 30, 70, 70, 30, 70}});
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 20, 50, Qt::red));
    // Checked as red and as transparent, so the hole must be wholly one or the other; a blended
    // colour fails in either mode.
    EXPECT_EQ(hasColor(image, 50, 50, Qt::red), GetParam().holeFilled);
    EXPECT_EQ(isTransparent(image, 50, 50), !GetParam().holeFilled);
}

INSTANTIATE_TEST_SUITE_P(Modes, FillModeTest,
                         ::testing::Values(FillCase{1, false}, FillCase{2, true}),
                         [](const auto &info) { return nameOf(info.param); });

struct PenWidthCase {
    // In logical units, of which the frame is 100 wide; 0 asks for a one-pixel line at any scale.
    std::int16_t width;
    int targetWidth;
    int expectedPixels; // across the stroke, within one
    friend void PrintTo(const PenWidthCase &row, std::ostream *os);
};

// Gives names such as Width10Onto201. GoogleTest takes only letters, digits and underscores and
// needs each name to be unique, so a negative width would not work here.
std::string nameOf(const PenWidthCase &row)
{
    return "Width" + std::to_string(row.width) + "Onto" + std::to_string(row.targetWidth);
}

void PrintTo(const PenWidthCase &row, std::ostream *os)
{
    *os << nameOf(row);
}

class PenWidthTest : public ::testing::TestWithParam<PenWidthCase> {};

TEST_P(PenWidthTest, ScalesWithTheHorizontalScaleAndZeroIsOnePixel)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kSolid, GetParam().width, 0).select(0);
    wmf.moveTo(50, 0).lineTo(50, 100);
    // Only the width changes: at 201 pixels the horizontal scale is 2.01 and the vertical stays 1.
    // A pen of 10 then gives about 20 pixels, where the vertical scale would give 10. The line at
    // x = 50 lands on 100.5, the middle of pixel 100, so a one-pixel stroke is not split over two
    // columns.
    const QImage image = play(wmf, GetParam().targetWidth, 100);
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Each pixel at least about half covered adds one.
        dark += qAlpha(image.pixel(x, 50)) > 127;
    }
    EXPECT_NEAR(dark, GetParam().expectedPixels, 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, PenWidthTest,
                         ::testing::Values(PenWidthCase{10, 100, 10}, PenWidthCase{10, 201, 20},
                                           PenWidthCase{0, 201, 1}),
                         [](const auto &info) { return nameOf(info.param); });

struct RestoreCase {
    const char *name;
    // Played in order as the records' signed 16-bit argument: 0xFFFF is -1, the latest save, and
    // 0xFFFE is -2, the one before it. Positive values count saves from the first.
    std::vector<std::uint16_t> restore;
    QColor expected;
    friend void PrintTo(const RestoreCase &row, std::ostream *os) { *os << row.name; }
};

class SaveRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

// Brushes: red before the first save, blue before the second, then green.
TEST_P(SaveRestoreTest, RestoresTheStateThatWasSaved)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).select(0);
    wmf.brush(kSolid, kRed).brush(kSolid, kBlue).brush(kSolid, rgb(0, 255, 0));
    // The pen holds slot 0, so the brushes are 1 to 3. The first save holds red and the second
    // blue, with green current when the restores begin.
    wmf.select(1).rec(fn::SaveDc, {}).select(2).rec(fn::SaveDc, {}).select(3);
    for (std::uint16_t which : GetParam().restore) {
        // A restore also drops the save it used, which is why -1 played twice goes to blue and
        // then to red.
        wmf.rec(fn::RestoreDc, {which});
    }
    wmf.rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Depths, SaveRestoreTest,
                         ::testing::Values(RestoreCase{"NoRestore", {}, Qt::green},
                                           RestoreCase{"LastSaved", {0xFFFF}, Qt::blue},
                                           RestoreCase{"TwoBack", {0xFFFE}, Qt::red},
                                           RestoreCase{"OneThenOne", {0xFFFF, 0xFFFF}, Qt::red},
                                           RestoreCase{"AbsoluteFirst", {1}, Qt::red},
                                           RestoreCase{"AbsoluteSecond", {2}, Qt::blue}),
                         ByName{});

TEST(WmfPlayer, RestoreBringsBackTheWindowToo)
{
    WmfBuilder wmf = redFill();
    wmf.rec(fn::SaveDc, {}).window(0, 0, 200, 200).rec(fn::RestoreDc, {0xFFFF});
    // In the restored window the square covers 50..100. Had the 200-unit window stayed, it would
    // land on 25..50, inking (40, 40) and missing (75, 75).
    wmf.rectangle(50, 50, 100, 100);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 75, 75, Qt::red));
    EXPECT_TRUE(isTransparent(image, 40, 40));
}

// `area` must lie within the image. QRect's bottom() and right() are the last row and column
// inside it, hence the inclusive loops.
int transparentPixelsIn(const QImage &image, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += qAlpha(image.pixel(x, y)) == 0;
        }
    }
    return count;
}

TEST(WmfPlayer, OpaqueBackgroundFillsBetweenHatchLinesTransparentDoesNot)
{
    const auto hatched = [](std::uint16_t backgroundMode) {
        WmfBuilder wmf = unitFrame();
        // The colour is sent low word first: 0xFF00 holds green 255 above red 0, and the second
        // word holds blue 0.
        wmf.rec(fn::SetBkMode, {backgroundMode}).rec(fn::SetBkColor, {0xFF00, 0x00});
        wmf.pen(kNullPen, 0, 0).brush(2, kBlue, 4).select(0).select(1).rectangle(0, 0, 100, 100);
        return play(wmf);
    };
    // Covers 20..79 on both axes, 3600 pixels, away from the rectangle's own edges.
    const QRect inside(20, 20, 60, 60);
    const QImage opaque = hatched(2);
    const QImage transparent = hatched(1);
    EXPECT_EQ(transparentPixelsIn(opaque, inside), 0);
    // The centre may fall on a hatch line or in a gap, so either colour will do.
    EXPECT_TRUE(hasColor(opaque, 50, 50, Qt::green) || hasColor(opaque, 50, 50, Qt::blue));
    // More than 1800 clear pixels shows that the gaps stay open; fewer than 3600 shows that the
    // lines were drawn at all.
    EXPECT_GT(transparentPixelsIn(transparent, inside), inside.width() * inside.height() / 2);
    EXPECT_LT(transparentPixelsIn(transparent, inside), inside.width() * inside.height());
}

} // namespace
} // namespace nubario::testing
