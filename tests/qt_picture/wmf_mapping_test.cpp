// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Where the mapping puts what a metafile draws: the window and viewport
// records, the placeable box, and the modes of fixed units, each row
// probed at the edges of the red square it draws, on both axes.

#include "tests/support/case_names.h"
#include "wmf_play_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

constexpr std::uint16_t kMmText = 1;
constexpr std::uint16_t kMmLoMetric = 2;
constexpr std::uint16_t kMmHiMetric = 3;
constexpr std::uint16_t kMmLoEnglish = 4;
constexpr std::uint16_t kMmHiEnglish = 5;
constexpr std::uint16_t kMmTwips = 6;
constexpr std::uint16_t kMmIsotropic = 7;

std::uint16_t w(int value)
{
    return std::uint16_t(std::int16_t(value));
}

WmfBuilder &redFill(WmfBuilder &wmf)
{
    return wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1);
}

// The placeable box 0..200 square, `frame`, then a red square at logical
// (10, 10)-(40, 40).
WmfBuilder inBoxOf200(const std::function<void(WmfBuilder &)> &frame)
{
    WmfBuilder wmf;
    wmf.right = 200;
    wmf.bottom = 200;
    frame(wmf);
    redFill(wmf).rectangle(10, 10, 40, 40);
    return wmf;
}

// The unit frame (100 logical units onto 100 pixels), `map`, then a red
// square at logical (0, 0)-(50, 50).
WmfBuilder afterMapping(const std::function<void(WmfBuilder &)> &map)
{
    WmfBuilder wmf = unitFrame();
    redFill(wmf);
    map(wmf);
    wmf.rectangle(0, 0, 50, 50);
    return wmf;
}

// A frame of one inch square (1440 units at 1440 per inch) onto 100 x 100
// pixels and a red brush; `draw` sets the mode and draws.
WmfBuilder inInch(const std::function<void(WmfBuilder &)> &draw)
{
    WmfBuilder wmf;
    wmf.right = 1440;
    wmf.bottom = 1440;
    redFill(wmf);
    draw(wmf);
    return wmf;
}

// The device pixels `left`..`right` by `top`..`bottom`, right and bottom
// exclusive: the four corners inked, one pixel out on each side empty.
std::vector<PixelProbe> edgesOf(int left, int top, int right, int bottom)
{
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    const QColor red(Qt::red);
    std::vector<PixelProbe> probes{{left, top, red},
                                   {right - 1, top, red},
                                   {left, bottom - 1, red},
                                   {right - 1, bottom - 1, red}};
    if (left > 0) {
        probes.push_back({left - 1, midY, std::nullopt});
    }
    if (right < 100) {
        probes.push_back({right, midY, std::nullopt});
    }
    if (top > 0) {
        probes.push_back({midX, top - 1, std::nullopt});
    }
    if (bottom < 100) {
        probes.push_back({midX, bottom, std::nullopt});
    }
    return probes;
}

std::vector<PixelProbe> with(std::vector<PixelProbe> probes, std::initializer_list<PixelProbe> more)
{
    probes.insert(probes.end(), more.begin(), more.end());
    return probes;
}

struct MappingCase {
    const char *name;
    std::function<WmfBuilder()> build;
    std::vector<PixelProbe> probes;
    friend void PrintTo(const MappingCase &row, std::ostream *os) { *os << row.name; }
};

const MappingCase kMappings[] = {
    // The window onto the placeable box.
    {"Identity", [] { return inBoxOf200([](WmfBuilder &w) { w.window(0, 0, 100, 100); }); },
     with(edgesOf(10, 10, 40, 40), {{25, 25, Qt::red}, {60, 60, std::nullopt}})},
    {"LargerExtentShrinks",
     [] { return inBoxOf200([](WmfBuilder &w) { w.window(0, 0, 200, 200); }); },
     with(edgesOf(5, 5, 20, 20), {{12, 12, Qt::red}, {40, 40, std::nullopt}})},
    {"OriginShifts", [] { return inBoxOf200([](WmfBuilder &w) { w.window(10, 10, 100, 100); }); },
     with(edgesOf(0, 0, 30, 30), {{15, 15, Qt::red}, {35, 35, std::nullopt}})},
    {"NegativeWidthFlipsX",
     [] { return inBoxOf200([](WmfBuilder &w) { w.window(100, 0, -100, 100); }); },
     with(edgesOf(60, 10, 90, 40), {{75, 25, Qt::red}, {25, 25, std::nullopt}})},
    {"NegativeHeightFlipsY",
     [] { return inBoxOf200([](WmfBuilder &w) { w.window(0, 100, 100, -100); }); },
     with(edgesOf(10, 60, 40, 90), {{25, 75, Qt::red}, {25, 25, std::nullopt}})},
    {"OriginWithoutExtentKeepsTheBox",
     [] { return inBoxOf200([](WmfBuilder &w) {
              w.rec(fn::SetWindowOrg, {50, 50});
          }); },
     with(edgesOf(5, 5, 20, 20), {{12, 12, Qt::red}, {40, 40, std::nullopt}})},
    // No window at all: the placeable box (0..200 here) is the frame.
    {"PlaceableBoxWithoutWindow", [] { return inBoxOf200([](WmfBuilder &) {}); },
     with(edgesOf(5, 5, 20, 20), {{12, 12, Qt::red}, {40, 40, std::nullopt}})},
    // The box's own corner away from 0, scaled without a window first.
    {"ScaleWindowExtOfABoxAwayFromZero",
     [] {
         WmfBuilder wmf;
         wmf.left = 100;
         wmf.top = 100;
         wmf.right = 200;
         wmf.bottom = 200;
         wmf.rec(fn::ScaleWindowExt, {1, 2, 1, 2});
         redFill(wmf).rectangle(110, 110, 140, 140);
         return wmf;
     },
     edgesOf(5, 5, 20, 20)},
    // The offset, scale and viewport records.
    {"OffsetWindowOrgMovesTheDrawingBack",
     [] {
         return afterMapping([](WmfBuilder &b) { b.rec(fn::OffsetWindowOrg, {w(-50), w(-50)}); });
     },
     with(edgesOf(50, 50, 100, 100), {{75, 75, Qt::red}, {25, 25, std::nullopt}})},
    {"ViewportHalvedShrinksIt",
     [] {
         return afterMapping([](WmfBuilder &w) {
             w.rec(fn::SetViewportExt, {100, 100});
             w.rec(fn::ScaleViewportExt, {2, 1, 2, 1});
         });
     },
     with(edgesOf(0, 0, 25, 25), {{20, 20, Qt::red}, {40, 40, std::nullopt}})},
    {"ViewportOriginShiftsIt",
     [] {
         return afterMapping([](WmfBuilder &w) {
             w.rec(fn::SetViewportExt, {100, 100});
             w.rec(fn::SetViewportOrg, {0, 50});
         });
     },
     with(edgesOf(50, 0, 100, 50), {{75, 25, Qt::red}, {25, 25, std::nullopt}})},
    // The first viewport is twice the target: its origin counts in its own
    // units, half a pixel each, on both axes.
    {"ViewportOriginCountsInTheViewportsUnits",
     [] {
         return afterMapping([](WmfBuilder &w) {
             w.rec(fn::SetViewportExt, {200, 200});
             w.rec(fn::SetViewportOrg, {60, 100});
         });
     },
     edgesOf(50, 30, 100, 80)},
    {"WindowScaledTwiceShrinksIt",
     [] { return afterMapping([](WmfBuilder &w) {
              w.rec(fn::ScaleWindowExt, {1, 2, 1, 2});
          }); },
     with(edgesOf(0, 0, 25, 25), {{20, 20, Qt::red}, {40, 40, std::nullopt}})},
    // Half an inch in each mode's own units, drawn downward as y grows up.
    {"LoMetricHalfInch",
     [] {
         return inInch([](WmfBuilder &w) { w.mapMode(kMmLoMetric).rectangle(0, 0, 127, -127); });
     },
     {{25, 25, Qt::red}, {75, 75, std::nullopt}}},
    {"HiMetricHalfInch",
     [] {
         return inInch([](WmfBuilder &w) { w.mapMode(kMmHiMetric).rectangle(0, 0, 1270, -1270); });
     },
     {{25, 25, Qt::red}, {75, 75, std::nullopt}}},
    {"LoEnglishHalfInch",
     [] { return inInch([](WmfBuilder &w) { w.mapMode(kMmLoEnglish).rectangle(0, 0, 50, -50); }); },
     {{25, 25, Qt::red}, {75, 75, std::nullopt}}},
    {"HiEnglishHalfInch",
     [] {
         return inInch([](WmfBuilder &w) { w.mapMode(kMmHiEnglish).rectangle(0, 0, 500, -500); });
     },
     {{25, 25, Qt::red}, {75, 75, std::nullopt}}},
    {"TwipsHalfInch",
     [] { return inInch([](WmfBuilder &w) { w.mapMode(kMmTwips).rectangle(0, 0, 720, -720); }); },
     {{25, 25, Qt::red}, {75, 75, std::nullopt}}},
    {"TwipsPositiveYLiesAboveTheFrame",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmTwips).rectangle(0, 0, 720, 720).rectangle(720, -720, 1440, -1440);
         });
     },
     {{75, 75, Qt::red}, {25, 25, std::nullopt}}},
    {"TwipsIgnoresTheExtentRecords",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmTwips).window(0, 0, 100, 100);
             w.rec(fn::SetViewportExt, {10, 10}).rec(fn::ScaleWindowExt, {1, 4, 1, 4});
             w.rectangle(0, 0, 720, -720);
         });
     },
     {{40, 40, Qt::red}, {60, 60, std::nullopt}}},
    {"TwipsWindowOriginLandsOnTheFramesCorner",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmTwips).window(0, 1440, 100, 100).rectangle(0, 1440, 720, 720);
         });
     },
     {{40, 40, Qt::red}, {60, 60, std::nullopt}}},
    {"TwipsViewportOriginCountsInFrameUnits",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmTwips).rec(fn::SetViewportOrg, {720, 720}).rectangle(0, 0, 720, -720);
         });
     },
     {{75, 75, Qt::red}, {25, 25, std::nullopt}}},
    {"AnisotropicKeepsTheWindow",
     [] {
         return inInch(
             [](WmfBuilder &w) { w.mapMode().window(0, 0, 200, 200).rectangle(0, 0, 100, 100); });
     },
     {{40, 40, Qt::red}, {60, 60, std::nullopt}}},
    // The smaller of the two scales on both axes, whichever axis it is.
    {"IsotropicTakesTheSmallerScale",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmIsotropic).window(0, 0, 200, 100).rectangle(0, 0, 100, 100);
         });
     },
     with(edgesOf(0, 0, 50, 50), {{40, 40, Qt::red}, {40, 60, std::nullopt}})},
    {"IsotropicTakesTheSmallerScaleOfATallWindow",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmIsotropic).window(0, 0, 100, 200).rectangle(0, 0, 100, 100);
         });
     },
     edgesOf(0, 0, 50, 50)},
    {"TextModeFollowsTheWindowAsPlayersSetIt",
     [] {
         return inInch([](WmfBuilder &w) {
             w.mapMode(kMmText).window(0, 0, 200, 200).rectangle(0, 0, 100, 100);
         });
     },
     {{40, 40, Qt::red}, {60, 60, std::nullopt}}},
    {"BackToAnisotropicUsesTheExtentsSetBefore",
     [] {
         return inInch([](WmfBuilder &w) {
             w.window(0, 0, 200, 200).mapMode(kMmTwips).window(0, 0, 50, 50).mapMode();
             w.rectangle(0, 0, 100, 100);
         });
     },
     {{40, 40, Qt::red}, {60, 60, std::nullopt}}},
};

class WmfMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WmfMappingTest, PutsTheDrawingWhereTheMappingSays)
{
    const QImage image = play(GetParam().build());
    ASSERT_FALSE(image.isNull());
    expectPixels(image, GetParam().probes);
}

INSTANTIATE_TEST_SUITE_P(Records, WmfMappingTest, ::testing::ValuesIn(kMappings), ByName{});

TEST(WmfMapMode, AnUnplacedFileInFixedUnitsIsFramedByWhereItsDrawingLies)
{
    WmfBuilder wmf;
    wmf.placeable = false;
    wmf.mapMode(kMmLoEnglish);
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0).select(1).rectangle(0, 0, 100, -100);
    wmf.brush(kSolid, kBlue).select(2).rectangle(100, -100, 200, -200);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 25, 25, Qt::red));
    EXPECT_TRUE(hasColor(image, 75, 75, Qt::blue));
    EXPECT_TRUE(isTransparent(image, 75, 25));
}

} // namespace
} // namespace nubario::testing
