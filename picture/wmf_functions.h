// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>

namespace nubario::picture::wmf {

// The first four bytes of a placeable metafile.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// Record functions, from the format's record-type table: the one list the
// reader, the player, the asset writer and the test builders share.
namespace fn {
// Ends the record list.
constexpr std::uint16_t Eof = 0x0000;
constexpr std::uint16_t SaveDc = 0x001E;
// Palette records have no counterpart among the document's commands. A palette matters to bitmaps
// whose colour table holds indices, see colorUsage::Palette.
constexpr std::uint16_t RealizePalette = 0x0035;
constexpr std::uint16_t SetPalEntries = 0x0037;
constexpr std::uint16_t CreatePalette = 0x00F7;
constexpr std::uint16_t SetBkMode = 0x0102;
// Like several names here, this is also a command struct in the enclosing namespace. Keep the fn::
// prefix: a using-directive for fn there would make the bare name ambiguous.
constexpr std::uint16_t SetMapMode = 0x0103;
constexpr std::uint16_t SetRop2 = 0x0104;
constexpr std::uint16_t SetRelAbs = 0x0105;
constexpr std::uint16_t SetPolyFillMode = 0x0106;
constexpr std::uint16_t SetStretchBltMode = 0x0107;
constexpr std::uint16_t SetTextCharExtra = 0x0108;
// GDI's argument is relative when negative and names a saved level when positive, while
// RestoreState holds a plain count. With three states saved, -3 and 1 both mean three pops.
constexpr std::uint16_t RestoreDc = 0x0127;
constexpr std::uint16_t InvertRegion = 0x012A;
constexpr std::uint16_t PaintRegion = 0x012B;
constexpr std::uint16_t SelectClipRegion = 0x012C;
// Names an object by its slot in the object table, whatever its kind; the document splits this
// into SelectPen, SelectBrush and SelectFont.
constexpr std::uint16_t SelectObject = 0x012D;
constexpr std::uint16_t SetTextAlign = 0x012E;
constexpr std::uint16_t ResizePalette = 0x0139;
constexpr std::uint16_t DibCreatePatternBrush = 0x0142;
constexpr std::uint16_t SetLayout = 0x0149;
// Frees a slot, which the next create record reuses, as new objects take the lowest free one.
// Object numbering therefore stays right only if every create record takes a slot, even one whose
// object is not used.
constexpr std::uint16_t DeleteObject = 0x01F0;
constexpr std::uint16_t CreatePatternBrush = 0x01F9;
constexpr std::uint16_t SetBkColor = 0x0201;
constexpr std::uint16_t SetTextColor = 0x0209;
constexpr std::uint16_t SetTextJustification = 0x020A;
constexpr std::uint16_t SetWindowOrg = 0x020B;
constexpr std::uint16_t SetWindowExt = 0x020C;
constexpr std::uint16_t SetViewportOrg = 0x020D;
constexpr std::uint16_t SetViewportExt = 0x020E;
constexpr std::uint16_t OffsetWindowOrg = 0x020F;
constexpr std::uint16_t OffsetViewportOrg = 0x0211;
// The record stores y before x, as do MoveTo and the window and viewport origins.
constexpr std::uint16_t LineTo = 0x0213;
constexpr std::uint16_t MoveTo = 0x0214;
constexpr std::uint16_t OffsetClipRgn = 0x0220;
constexpr std::uint16_t FillRegion = 0x0228;
constexpr std::uint16_t SetMapperFlags = 0x0231;
constexpr std::uint16_t SelectPalette = 0x0234;
constexpr std::uint16_t CreatePenIndirect = 0x02FA;
constexpr std::uint16_t CreateFontIndirect = 0x02FB;
constexpr std::uint16_t CreateBrushIndirect = 0x02FC;
// The points in the array are stored x before y, unlike the single points of LineTo and MoveTo.
constexpr std::uint16_t Polygon = 0x0324;
constexpr std::uint16_t Polyline = 0x0325;
constexpr std::uint16_t ScaleWindowExt = 0x0410;
constexpr std::uint16_t ScaleViewportExt = 0x0412;
constexpr std::uint16_t ExcludeClipRect = 0x0415;
constexpr std::uint16_t IntersectClipRect = 0x0416;
constexpr std::uint16_t Ellipse = 0x0418;
constexpr std::uint16_t FloodFill = 0x0419;
constexpr std::uint16_t Rectangle = 0x041B;
constexpr std::uint16_t SetPixel = 0x041F;
constexpr std::uint16_t FrameRegion = 0x0429;
constexpr std::uint16_t AnimatePalette = 0x0436;
constexpr std::uint16_t TextOut = 0x0521;
constexpr std::uint16_t PolyPolygon = 0x0538;
// Carries a fill mode, which plain FloodFill lacks: that one always fills up to a border colour.
constexpr std::uint16_t ExtFloodFill = 0x0548;
constexpr std::uint16_t RoundRect = 0x061C;
constexpr std::uint16_t PatBlt = 0x061D;
constexpr std::uint16_t Escape = 0x0626;
constexpr std::uint16_t CreateRegion = 0x06FF;
// Arc, Pie and Chord share one document command, ArcShape, told apart by ArcKind.
constexpr std::uint16_t Arc = 0x0817;
constexpr std::uint16_t Pie = 0x081A;
constexpr std::uint16_t Chord = 0x0830;
constexpr std::uint16_t BitBlt = 0x0922;
constexpr std::uint16_t DibBitBlt = 0x0940;
constexpr std::uint16_t ExtTextOut = 0x0A32;
constexpr std::uint16_t StretchBlt = 0x0B23;
constexpr std::uint16_t DibStretchBlt = 0x0B41;
constexpr std::uint16_t SetDibToDev = 0x0D33;
constexpr std::uint16_t StretchDib = 0x0F43;
} // namespace fn

// How a DIB in a record names its colours: its colour table holds colours,
// or indices into the selected logical palette.
namespace colorUsage {
constexpr std::uint16_t Rgb = 0;
// Entries are 16-bit indices instead of four-byte colours, which moves the start of the pixels: a
// table of 256 entries takes 512 bytes, not 1024.
constexpr std::uint16_t Palette = 1;
} // namespace colorUsage

// DIBCREATEPATTERNBRUSH's styles: a device bitmap, or a DIB.
namespace patternStyle {
constexpr std::uint16_t DeviceBitmap = 3;
constexpr std::uint16_t Dib = 5;
} // namespace patternStyle

} // namespace nubario::picture::wmf
