// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/bitmap_decoder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nubario::picture::wmf {

// A metafile after checking: every object reference already resolved to the
// pen or brush it names, every count matched to its data, so playing it
// cannot fail.

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// Logical coordinates as stored; left/right and top/bottom may come in
// either order.
struct Rect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null, InsideFrame };
enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Bevel, Miter };

struct Pen {
    LineStyle style = LineStyle::Solid;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    // Logical units along x; 0 is one device pixel whatever the scale.
    std::int16_t width = 0;
    Color color;
};

enum class Hatch { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

enum class BrushStyle { Solid, Null, Hatched, Pattern };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color{255, 255, 255};
    Hatch hatch = Hatch::Horizontal;
    // Pattern: tiled in device pixels. A monochrome one is black and white
    // as decoded; it draws its black in the text colour and its white in
    // the background colour of the moment it fills.
    std::shared_ptr<const bmp::DecodedBitmap> pattern;
    bool monochrome = false;
};

enum class FillRule { Alternate, Winding };

// The binary raster operations of lines and fills, by their codes in the
// format: how the pen or brush colour P combines with what lies below, D,
// bit by bit.
enum class RasterOp {
    Black = 1,   // 0
    NotMergePen, // ~(P | D)
    MaskNotPen,  // ~P & D
    NotCopyPen,  // ~P
    MaskPenNot,  // P & ~D
    Not,         // ~D
    XorPen,      // P ^ D
    NotMaskPen,  // ~(P & D)
    MaskPen,     // P & D
    NotXorPen,   // ~(P ^ D)
    Nop,         // D
    MergeNotPen, // ~P | D
    CopyPen,     // P
    MergePenNot, // P | ~D
    MergePen,    // P | D
    White,       // 1
};

// Whether the operation's result depends on what lies below.
constexpr bool readsDestination(RasterOp op)
{
    return op != RasterOp::Black && op != RasterOp::NotCopyPen && op != RasterOp::Nop &&
           op != RasterOp::CopyPen && op != RasterOp::White;
}

struct SetWindowOrg {
    Point origin;
};
struct SetWindowExt {
    Point extent;
}; // never zero on either axis
struct SetBkTransparent {
    bool transparent = false;
};
struct SetBkColor {
    Color color;
};
struct SetFillRule {
    FillRule rule = FillRule::Alternate;
};
struct SetRasterOp {
    RasterOp op = RasterOp::CopyPen;
};
struct SelectPen {
    Pen pen;
};
struct SelectBrush {
    Brush brush;
};
struct MoveTo {
    Point to;
};
struct LineTo {
    Point to;
};
struct Polyline {
    std::vector<Point> points;
}; // at least 2 points
struct Polygon {
    std::vector<Point> points;
}; // at least 2 points
struct PolyPolygon {
    std::vector<std::vector<Point>> polygons;
};
struct RectangleShape {
    Rect rect;
};
struct EllipseShape {
    Rect rect;
};

enum class ArcKind { Arc, Chord, Pie };
struct ArcShape {
    ArcKind kind = ArcKind::Arc;
    Rect rect;
    Point start;
    Point end;
};

// How a font's text bytes read: through the code page of its character
// set, through the Symbol font's own chart, or as codes of a dingbat face,
// whose pictures no font the game has draws.
// How a font's bytes read: its code page, the Symbol chart, one of the
// dingbat charts, or (`Dingbat`) a dingbat face without one.
enum class TextEncoding {
    CodePage,
    Symbol,
    Wingdings,
    Wingdings2,
    Wingdings3,
    Webdings,
    MtExtra,
    Dingbat
};

constexpr bool isDingbat(TextEncoding encoding)
{
    return encoding != TextEncoding::CodePage && encoding != TextEncoding::Symbol;
}

struct Font {
    // Logical units: negative is the em height, positive the cell height,
    // 0 a default size.
    std::int16_t height = 0;
    std::int16_t width = 0;      // average character width; 0 keeps the face's
    std::int16_t escapement = 0; // tenths of a degree, counter-clockwise
    std::int16_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 0;
    TextEncoding encoding = TextEncoding::CodePage; // from the face and charset
    std::string face;                               // UTF-8
};

// The flags of the text-align mode.
namespace align {
constexpr std::uint16_t UpdateCp = 0x0001;
constexpr std::uint16_t HorizontalMask = 0x0006;
constexpr std::uint16_t Right = 0x0002;
constexpr std::uint16_t Center = 0x0006;
constexpr std::uint16_t VerticalMask = 0x0018;
constexpr std::uint16_t Bottom = 0x0008;
constexpr std::uint16_t Baseline = 0x0018;

// Where a string `width` wide starts against its reference point, in the
// units of `width`: the horizontal part of the align flags.
constexpr double startOffset(std::uint16_t flags, double width)
{
    switch (flags & HorizontalMask) {
    case Center:
        return -width / 2;
    case Right:
        return -width;
    default:
        return 0;
    }
}
} // namespace align

struct SelectFont {
    Font font;
};
struct SetTextColor {
    Color color;
};
struct SetTextAlign {
    std::uint16_t flags = 0;
};
struct SetTextCharExtra {
    std::int16_t extra = 0;
};

// TEXTOUT and EXTTEXTOUT, decoded to Unicode by the font selected at the
// record: a dingbat face's codes as U+F000 plus the byte, as symbol fonts
// name them.
struct TextShape {
    Point at;
    std::u16string text;
    std::optional<Rect> rect;     // for opaquing and clipping
    bool opaque = false;          // fill `rect` with the background colour
    bool clipped = false;         // clip the text to `rect`
    std::vector<std::int16_t> dx; // advances, one per character, or empty
};

// A scaled extent: value * num / den on each axis, den never zero.
struct Scale {
    std::int16_t xNum = 1;
    std::int16_t xDen = 1;
    std::int16_t yNum = 1;
    std::int16_t yDen = 1;
};

enum class MapMode {
    Text,
    LoMetric,
    HiMetric,
    LoEnglish,
    HiEnglish,
    Twips,
    Isotropic,
    Anisotropic
};

struct SetMapMode {
    MapMode mode = MapMode::Anisotropic;
};
struct SetViewportOrg {
    Point origin;
};
struct SetViewportExt {
    Point extent;
}; // never zero on either axis
struct OffsetWindowOrg {
    Point by;
};
struct OffsetViewportOrg {
    Point by;
};
struct ScaleWindowExt {
    Scale scale;
};
struct ScaleViewportExt {
    Scale scale;
};

// A region as the union of its rectangles (right and bottom exclusive).
struct Region {
    std::vector<Rect> rects;
};

struct IntersectClipRect {
    Rect rect;
};
struct ExcludeClipRect {
    Rect rect;
};
// An empty optional removes the clip.
struct SelectClipRegion {
    std::optional<Region> region;
};
struct OffsetClipRegion {
    Point by;
};
struct FillRegion {
    Region region;
    Brush brush;
};
struct FrameRegion {
    Region region;
    Brush brush;
    std::int16_t width = 1;
    std::int16_t height = 1;
};
struct InvertRegion {
    Region region;
};
struct PaintRegion {
    Region region;
};

// A ternary raster operation by its truth table: bit (p << 2 | s << 1 | d)
// of the code is the result for pattern bit p, source bit s and
// destination bit d, taken bit by bit on each colour channel.
namespace rop3 {
constexpr std::uint8_t Blackness = 0x00;
constexpr std::uint8_t NotSrcErase = 0x11;
constexpr std::uint8_t NotSrcCopy = 0x33;
constexpr std::uint8_t SrcErase = 0x44;
constexpr std::uint8_t DstInvert = 0x55;
constexpr std::uint8_t PatInvert = 0x5A;
constexpr std::uint8_t SrcInvert = 0x66;
constexpr std::uint8_t SrcAnd = 0x88;
constexpr std::uint8_t Nop = 0xAA;
constexpr std::uint8_t MergePaint = 0xBB;
constexpr std::uint8_t MergeCopy = 0xC0;
constexpr std::uint8_t SrcCopy = 0xCC;
constexpr std::uint8_t SrcPaint = 0xEE;
constexpr std::uint8_t PatCopy = 0xF0;
constexpr std::uint8_t PatPaint = 0xFB;
constexpr std::uint8_t Whiteness = 0xFF;

// Whether the result depends on the source, the pattern, the destination.
constexpr bool usesSource(std::uint8_t code)
{
    return ((code >> 2 ^ code) & 0x33) != 0;
}
constexpr bool usesPattern(std::uint8_t code)
{
    return ((code >> 4 ^ code) & 0x0F) != 0;
}
constexpr bool usesDestination(std::uint8_t code)
{
    return ((code >> 1 ^ code) & 0x55) != 0;
}
} // namespace rop3

// PATBLT: the rectangle painted with the brush by the raster operation.
struct PatBlt {
    Rect rect;
    std::uint8_t rop = rop3::PatCopy;
};

// STRETCHDIB, DIBSTRETCHBLT, DIBBITBLT, BITBLT, STRETCHBLT: the part
// `source` (pixels, x, y, width, height) of a decoded bitmap stretched onto
// `dest` (logical), combined with the brush and what lies below by `rop`.
// Without a bitmap the operation uses no source.
struct DrawBitmap {
    Rect dest;
    Rect source;
    std::shared_ptr<const bmp::DecodedBitmap> bitmap;
    std::uint8_t rop = rop3::SrcCopy;
    // A monochrome device bitmap, black and white as decoded: its black
    // draws in the text colour, its white in the background colour.
    bool monochrome = false;
};

// How a bitmap shrinks: BLACKONWHITE keeps the darker of the pixels it
// merges (a bitwise and), WHITEONBLACK the lighter (or), COLORONCOLOR keeps
// one of them, HALFTONE averages them.
enum class StretchMode { BlackOnWhite, WhiteOnBlack, ColorOnColor, Halftone };

struct SetStretchMode {
    StretchMode mode = StretchMode::BlackOnWhite;
};

struct RoundRectShape {
    Rect rect;
    std::int16_t cornerWidth = 0;
    std::int16_t cornerHeight = 0;
};
struct SetPixel {
    Point at;
    Color color;
};

enum class FloodMode { Border, Surface };
// FLOODFILL and EXTFLOODFILL: the brush fills the area around `at` that
// `color` bounds (Border) or that is of `color` (Surface).
struct FloodFill {
    Point at;
    Color color;
    FloodMode mode = FloodMode::Border;
};

struct SaveState {};
// How many saved states to drop, the last of them becoming current; always
// between 1 and the depth saved at that point.
struct RestoreState {
    int pops = 1;
};

using Command =
    std::variant<SetWindowOrg, SetWindowExt, SetBkTransparent, SetBkColor, SetFillRule, SetRasterOp,
                 SelectPen, SelectBrush, MoveTo, LineTo, Polyline, Polygon, PolyPolygon,
                 RectangleShape, EllipseShape, ArcShape, SaveState, RestoreState, SelectFont,
                 SetTextColor, SetTextAlign, SetTextCharExtra, TextShape, SetMapMode,
                 SetViewportOrg, SetViewportExt, OffsetWindowOrg, OffsetViewportOrg, ScaleWindowExt,
                 ScaleViewportExt, IntersectClipRect, ExcludeClipRect, SelectClipRegion,
                 OffsetClipRegion, FillRegion, FrameRegion, InvertRegion, PaintRegion, PatBlt,
                 DrawBitmap, SetStretchMode, RoundRectShape, SetPixel, FloodFill>;

struct Document {
    // The frame: the placeable header's box, normalised, or for a file
    // without one its first window, else the bounds of what it draws;
    // right > left, bottom > top.
    Rect bounds;
    std::uint16_t unitsPerInch = 1440; // 96 for a file without a placeable header
    bool placeable = true;
    std::vector<Command> commands;
};

} // namespace nubario::picture::wmf
