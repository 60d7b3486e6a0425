// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Valid files the strict reader must still accept, and the object table's
// rules, seen through what gets drawn (what needs no drawing:
// tests/picture/wmf_reader_test.cpp).

#include "tests/support/case_names.h"
#include "wmf_play_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

struct ModeRecord {
    const char *name;
    std::uint16_t function;
    std::uint16_t value;
    friend void PrintTo(const ModeRecord &row, std::ostream *os) { *os << row.name; }
};

class ReservedWordTest : public ::testing::TestWithParam<ModeRecord> {};

// These records may carry an extra reserved word; an exact size check
// rejects real files.
TEST_P(ReservedWordTest, ModeRecordWithAnExtraWordIsAccepted)
{
    WmfBuilder wmf = unitFrame();
    wmf.rec(GetParam().function, {GetParam().value, 0});
    wmf.brush(kSolid, kRed).select(0).rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::red));
}

INSTANTIATE_TEST_SUITE_P(Records, ReservedWordTest,
                         ::testing::Values(ModeRecord{"SetBkMode", fn::SetBkMode, 1},
                                           ModeRecord{"SetPolyFillMode", fn::SetPolyFillMode, 2},
                                           ModeRecord{"SetRop2", fn::SetRop2, 13}),
                         ByName{});

TEST(WmfReader, UnknownRecordIsSkippedByItsDeclaredSize)
{
    WmfBuilder wmf = unitFrame();
    // Inside the escape: what would be a zero-size record if read as one.
    wmf.rec(fn::Escape, {15, 8, 0, 0, 0x041B, 0});
    wmf.rec(0x0999, {1, 2, 3});
    wmf.brush(kSolid, kRed).select(0).rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::red));
}

TEST(WmfReader, CreationTakesTheLowestFreeSlot)
{
    WmfBuilder wmf = unitFrame();
    wmf.objects = 2;
    wmf.pen(kNullPen, 0, 0).brush(kSolid, kRed).select(0);
    wmf.remove(0).brush(kSolid, kBlue); // into slot 0, not slot 2
    wmf.select(0).rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::blue));
}

TEST(WmfReader, FontsAndRegionsTakeSlotsToo)
{
    WmfBuilder wmf = unitFrame();
    wmf.rec(fn::CreateFontIndirect, {12, 0, 0, 0, 400, 0, 0, 0, 0x4241, 0});
    wmf.rec(fn::CreateRegion, {0, 6, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0});
    wmf.brush(kSolid, kRed).select(0).select(2).rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::red));
}

TEST(WmfReader, DeletingTheSelectedBrushKeepsDrawingWithIt)
{
    WmfBuilder wmf = unitFrame();
    wmf.brush(kSolid, kRed).select(0).remove(0).rectangle(0, 0, 100, 100);
    EXPECT_TRUE(hasColor(play(wmf), 50, 50, Qt::red));
}

// right - left is 65535: it overflows 16 bits but is a valid box.
TEST(WmfReader, BoxSpanningTheWholeCoordinateRangeIsAccepted)
{
    WmfBuilder wmf;
    wmf.left = -32768;
    wmf.top = -32768;
    wmf.right = 32767;
    wmf.bottom = 32767;
    wmf.brush(kSolid, kRed).select(0).rectangle(-32768, -32768, 0, 0);
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 25, 25, Qt::red));
    EXPECT_TRUE(isTransparent(image, 75, 75));
}

} // namespace
} // namespace nubario::testing
