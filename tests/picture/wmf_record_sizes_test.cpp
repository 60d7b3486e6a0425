// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The fewest words each fixed-size record holds, header included: one word
// short is refused before a field is read, the full size is not refused for
// its size. The sizes are the format's, written out here rather than read
// from the reader, so a wrong one there shows.
#include "tests/picture/wmf_builder.h"
#include "tests/support/case_names.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

struct RecordSize {
    const char *name;
    std::uint16_t function;
    std::uint32_t words;
};

constexpr RecordSize kRecordSizes[] = {
    {.name = "SetBkMode", .function = fn::SetBkMode, .words = 4},
    {.name = "SetMapMode", .function = fn::SetMapMode, .words = 4},
    {.name = "SetRop2", .function = fn::SetRop2, .words = 4},
    {.name = "SetPolyFillMode", .function = fn::SetPolyFillMode, .words = 4},
    {.name = "SetStretchBltMode", .function = fn::SetStretchBltMode, .words = 4},
    {.name = "SetBkColor", .function = fn::SetBkColor, .words = 5},
    {.name = "SetWindowOrg", .function = fn::SetWindowOrg, .words = 5},
    {.name = "SetWindowExt", .function = fn::SetWindowExt, .words = 5},
    {.name = "SetViewportOrg", .function = fn::SetViewportOrg, .words = 5},
    {.name = "SetViewportExt", .function = fn::SetViewportExt, .words = 5},
    {.name = "OffsetWindowOrg", .function = fn::OffsetWindowOrg, .words = 5},
    {.name = "OffsetViewportOrg", .function = fn::OffsetViewportOrg, .words = 5},
    {.name = "ScaleWindowExt", .function = fn::ScaleWindowExt, .words = 7},
    {.name = "ScaleViewportExt", .function = fn::ScaleViewportExt, .words = 7},
    {.name = "MoveTo", .function = fn::MoveTo, .words = 5},
    {.name = "LineTo", .function = fn::LineTo, .words = 5},
    {.name = "CreatePenIndirect", .function = fn::CreatePenIndirect, .words = 8},
    {.name = "CreateBrushIndirect", .function = fn::CreateBrushIndirect, .words = 7},
    {.name = "CreatePatternBrush", .function = fn::CreatePatternBrush, .words = 19},
    {.name = "DibCreatePatternBrush", .function = fn::DibCreatePatternBrush, .words = 5},
    {.name = "CreatePalette", .function = fn::CreatePalette, .words = 5},
    {.name = "SelectPalette", .function = fn::SelectPalette, .words = 4},
    {.name = "SetPalEntries", .function = fn::SetPalEntries, .words = 5},
    {.name = "AnimatePalette", .function = fn::AnimatePalette, .words = 5},
    {.name = "ResizePalette", .function = fn::ResizePalette, .words = 4},
    {.name = "CreateRegion", .function = fn::CreateRegion, .words = 7},
    {.name = "SelectObject", .function = fn::SelectObject, .words = 4},
    {.name = "DeleteObject", .function = fn::DeleteObject, .words = 4},
    {.name = "IntersectClipRect", .function = fn::IntersectClipRect, .words = 7},
    {.name = "ExcludeClipRect", .function = fn::ExcludeClipRect, .words = 7},
    {.name = "OffsetClipRgn", .function = fn::OffsetClipRgn, .words = 5},
    {.name = "SelectClipRegion", .function = fn::SelectClipRegion, .words = 4},
    {.name = "FillRegion", .function = fn::FillRegion, .words = 5},
    {.name = "FrameRegion", .function = fn::FrameRegion, .words = 7},
    {.name = "InvertRegion", .function = fn::InvertRegion, .words = 4},
    {.name = "PaintRegion", .function = fn::PaintRegion, .words = 4},
    {.name = "PatBlt", .function = fn::PatBlt, .words = 9},
    {.name = "RoundRect", .function = fn::RoundRect, .words = 9},
    {.name = "SetPixel", .function = fn::SetPixel, .words = 7},
    {.name = "FloodFill", .function = fn::FloodFill, .words = 7},
    {.name = "ExtFloodFill", .function = fn::ExtFloodFill, .words = 8},
    {.name = "StretchDib", .function = fn::StretchDib, .words = 14},
    // The blits that have a form without a bitmap are shortest in it: a
    // reserved word after the raster operation, no source.
    {.name = "DibStretchBlt", .function = fn::DibStretchBlt, .words = 14},
    {.name = "StretchBlt", .function = fn::StretchBlt, .words = 14},
    {.name = "DibBitBlt", .function = fn::DibBitBlt, .words = 12},
    {.name = "BitBlt", .function = fn::BitBlt, .words = 12},
    {.name = "Polygon", .function = fn::Polygon, .words = 4},
    {.name = "Polyline", .function = fn::Polyline, .words = 4},
    {.name = "PolyPolygon", .function = fn::PolyPolygon, .words = 4},
    {.name = "Rectangle", .function = fn::Rectangle, .words = 7},
    {.name = "Ellipse", .function = fn::Ellipse, .words = 7},
    {.name = "Arc", .function = fn::Arc, .words = 11},
    {.name = "Chord", .function = fn::Chord, .words = 11},
    {.name = "Pie", .function = fn::Pie, .words = 11},
    {.name = "RestoreDc", .function = fn::RestoreDc, .words = 4},
};

// A file whose only record is `function` declaring `words`, its parameters
// zero; the record's first byte is 40, after the placeable and the standard
// headers.
std::string readErrorOfRecord(std::uint16_t function, std::uint32_t words)
{
    WmfBuilder wmf;
    wmf.rec(function, std::vector<std::uint16_t>(words - 3, 0));
    return readError(wmf.bytes());
}

const std::string kTooShort = "registro demasiado corto para sus datos en el byte 40";

class RecordSizeTest : public ::testing::TestWithParam<RecordSize> {};

TEST_P(RecordSizeTest, OneWordShortIsRefusedAtTheRecord)
{
    EXPECT_EQ(readErrorOfRecord(GetParam().function, GetParam().words - 1), kTooShort);
}

TEST_P(RecordSizeTest, TheFullSizeIsNotRefusedForItsSize)
{
    EXPECT_NE(readErrorOfRecord(GetParam().function, GetParam().words), kTooShort);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordSizeTest, ::testing::ValuesIn(kRecordSizes), ByName{});

} // namespace
} // namespace nubario::testing
