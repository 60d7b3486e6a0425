// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace nubario::platform::wmf {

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

enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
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

enum class BrushStyle { Solid, Null, Hatched };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color{255, 255, 255};
    Hatch hatch = Hatch::Horizontal;
};

enum class FillRule { Alternate, Winding };

// Raster operations a target with an alpha channel can honour; the others
// are drawn as CopyPen.
enum class RasterOp { CopyPen, NotCopyPen, Black, White, Nop };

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

struct SaveState {};
// How many saved states to drop, the last of them becoming current; always
// between 1 and the depth saved at that point.
struct RestoreState {
    int pops = 1;
};

using Command =
    std::variant<SetWindowOrg, SetWindowExt, SetBkTransparent, SetBkColor, SetFillRule, SetRasterOp,
                 SelectPen, SelectBrush, MoveTo, LineTo, Polyline, Polygon, PolyPolygon,
                 RectangleShape, EllipseShape, ArcShape, SaveState, RestoreState>;

struct Document {
    Rect bounds; // the placeable header's box: right > left, bottom > top
    std::uint16_t unitsPerInch = 1440;
    std::vector<Command> commands;
};

} // namespace nubario::platform::wmf
