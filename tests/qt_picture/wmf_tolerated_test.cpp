// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Odd records other readers let through, and what they draw.

#include "wmf_play_support.h"

#include "picture/wmf_functions.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace nubario::testing {
namespace {

namespace colorUsage = picture::wmf::colorUsage;
namespace patternStyle = picture::wmf::patternStyle;

// One odd record in an otherwise sound file, read as other readers read
// it: each row's pixels show what the record now draws.
struct Tolerated {
    const char *name;
    // Called when the row's test runs, so each test starts from a fresh builder.
    std::function<WmfBuilder()> build;
    // A probe without a colour marks a pixel the drawing must leave untouched.
    std::vector<PixelProbe> probes;
    friend void PrintTo(const Tolerated &row, std::ostream *os) { *os << row.name; }
};

// A 1-bit DIB, 8 x 8: columns 0-3 index 1 (blue), 4-7 index 0 (red).
Bytes stripedDib()
{
    Bytes rows;
    for (int row = 0; row < 8; ++row) {
        // The four high bits set give columns 0-3 index 1. The three zero bytes pad the row to the
        // four-byte boundary a DIB needs.
        rows = rows + fromHex("f0000000");
    }
    // Palette entries run blue, green, red, reserved: the first is red, the second blue.
    return dibOf(8, 8, 1, fromHex("0000ff00 ff000000"), rows);
}

// Fills slots 0 and 1, so the next object a row creates lands in slot 2. The null pen keeps an
// outline out of the probed pixels.
WmfBuilder redFillOf(WmfBuilder wmf)
{
    wmf.pen(kNullPen, 0, 0).select(0).brush(kSolid, kRed).select(1);
    return wmf;
}

const Tolerated kTolerated[] = {
    {"DibPatternBrushUnderTheDeviceBitmapStyle",
     [] {
         WmfBuilder wmf = unitFrame();
         std::vector<std::uint16_t> params{patternStyle::DeviceBitmap, colorUsage::Rgb};
         const auto dib = wordsOf(stripedDib());
         params.insert(params.end(), dib.begin(), dib.end());
         wmf.rec(fn::DibCreatePatternBrush, params).select(0).pen(kNullPen, 0, 0).select(1);
         // The 8-pixel tile repeats from the origin: 95 is column 7 of its tile, red, and 99 is
         // column 3, blue.
         return wmf.rectangle(0, 0, 101, 101);
     },
     {{0, 0, Qt::blue},
      {3, 7, Qt::blue},
      {4, 0, Qt::red},
      {7, 7, Qt::red},
      {8, 8, Qt::blue},
      {95, 99, Qt::red},
      {99, 99, Qt::blue}}},
    // The clip to the top-left corner goes; the fill reaches every edge.
    {"ClipRegionOfAnEmptySlotMeansNoClip",
     [] {
         WmfBuilder wmf = redFillOf(unitFrame());
         // Slot 5 was never filled. Were the 10 x 10 clip still in force, the probe at 10, 10
         // would find nothing.
         wmf.rec(fn::IntersectClipRect, {10, 10, 0, 0}).rec(fn::SelectClipRegion, {5});
         return wmf.rectangle(0, 0, 101, 101);
     },
     {{0, 0, Qt::red}, {10, 10, Qt::red}, {99, 0, Qt::red}, {0, 99, Qt::red}, {99, 99, Qt::red}}},
    // Left 10, top 20, right 30, bottom 40, stored as read.
    {"RegionOfOnlyItsRectangle",
     [] {
         WmfBuilder wmf = unitFrame();
         wmf.rec(fn::CreateRegion, {10, 20, 30, 40}).brush(kSolid, kRed);
         // Region slot first, then brush slot; neither needs selecting. Right and bottom are
         // exclusive: 29 is filled, 30 is not.
         return wmf.rec(fn::FillRegion, {0, 1});
     },
     {{10, 20, Qt::red},
      {29, 39, Qt::red},
      {9, 20, std::nullopt},
      {30, 20, std::nullopt},
      {10, 19, std::nullopt},
      {10, 40, std::nullopt}}},
    {"RegionOfOnlyItsRectangleAsTheClip",
     [] {
         WmfBuilder wmf = redFillOf(unitFrame());
         // The opposite corners come first here, yet the clip is the same box, 10 to 29 across.
         wmf.rec(fn::CreateRegion, {30, 40, 10, 20}).rec(fn::SelectClipRegion, {2});
         return wmf.rectangle(0, 0, 101, 101);
     },
     {{10, 20, Qt::red}, {29, 39, Qt::red}, {9, 25, std::nullopt}, {30, 25, std::nullopt}}},
    {"SelectPastTheTableAfterTheDrawing",
     [] {
         WmfBuilder wmf = redFillOf(unitFrame());
         // Both declared slots are already taken, so index 2 is the first past the table.
         wmf.objects = 2;
         return wmf.rectangle(0, 0, 50, 50).select(2).rec(fn::SaveDc, {});
     },
     {{0, 0, Qt::red}, {49, 49, Qt::red}, {50, 50, std::nullopt}}},
    {"DeletePastTheTableAfterTheDrawing",
     [] {
         WmfBuilder wmf = redFillOf(unitFrame());
         wmf.objects = 2;
         // Removing slot 1 makes room for the blue brush, which draws nothing.
         return wmf.rectangle(0, 0, 50, 50).remove(1).remove(2).brush(kSolid, kBlue);
     },
     {{0, 0, Qt::red}, {49, 49, Qt::red}, {50, 50, std::nullopt}}},
};

class ToleratedMetafile : public ::testing::TestWithParam<Tolerated> {};

TEST_P(ToleratedMetafile, DrawsTheRestAsOtherReadersDo)
{
    const QImage image = play(GetParam().build());
    ASSERT_FALSE(image.isNull());
    expectPixels(image, GetParam().probes);
}

INSTANTIATE_TEST_SUITE_P(Table, ToleratedMetafile, ::testing::ValuesIn(kTolerated), ByName{});

} // namespace
} // namespace nubario::testing
