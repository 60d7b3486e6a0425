// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_object_records.h"

#include <array>

namespace nubario::picture::wmf {
namespace {

// By the low four bits of the style; user and alternate styles are drawn
// solid.
constexpr std::array kLineStyles{LineStyle::Solid,       LineStyle::Dash,       LineStyle::Dot,
                                 LineStyle::DashDot,     LineStyle::DashDotDot, LineStyle::Null,
                                 LineStyle::InsideFrame, LineStyle::Solid,      LineStyle::Solid};

// Indexed directly by the hatch value of a brush record, so the order is part of the format: 0
// gives Horizontal and 5 DiagonalCross. Reordering it would silently change what files draw.
constexpr std::array kHatches{Hatch::Horizontal,       Hatch::Vertical, Hatch::ForwardDiagonal,
                              Hatch::BackwardDiagonal, Hatch::Cross,    Hatch::DiagonalCross};

// The cap sits in bits 8 to 11 of a pen's style and the join in bits 12 to 15, each compared in
// place without shifting. Zero in either field means round.
constexpr std::uint16_t kCapMask = 0x0F00;
constexpr std::uint16_t kCapSquare = 0x0100;
constexpr std::uint16_t kCapFlat = 0x0200;
constexpr std::uint16_t kJoinMask = 0xF000;
constexpr std::uint16_t kJoinBevel = 0x1000;
constexpr std::uint16_t kJoinMiter = 0x2000;

} // namespace

// Splits the style word into three independent fields. 0x2201, for instance, gives line style 1
// (Dash), cap 0x0200 (Flat) and join 0x2000 (Miter). Bits 4 to 7 belong to no field and are
// ignored.
Result<Pen> decodePen(std::uint16_t style, std::int16_t width, Color color)
{
    const std::uint16_t kind = style & 0x000F;
    const std::uint16_t cap = style & kCapMask;
    const std::uint16_t join = style & kJoinMask;
    // Masking leaves the cap a multiple of 0x0100 and the join one of 0x1000, so a plain upper
    // bound admits just the three known values of each. The test on the kind also guards the array
    // index below.
    if (kind >= kLineStyles.size() || cap > kCapFlat || join > kJoinMiter) {
        return PictureError{"estilo de pluma desconocido", {}};
    }
    if (width < 0) {
        return PictureError{"grosor de pluma negativo", {}};
    }
    Pen pen;
    pen.style = kLineStyles[kind];
    pen.cap = cap == kCapSquare ? LineCap::Square
              : cap == kCapFlat ? LineCap::Flat
                                : LineCap::Round;
    pen.join = join == kJoinBevel   ? LineJoin::Bevel
               : join == kJoinMiter ? LineJoin::Miter
                                    : LineJoin::Round;
    pen.width = width;
    pen.color = color;
    return pen;
}

// The hatch counts for style 2 alone; with styles 0 and 1 it is not looked at, so a stray value
// there does not refuse the brush.
Result<Brush> decodeBrush(std::uint16_t style, Color color, std::uint16_t hatch)
{
    Brush brush;
    brush.color = color;
    switch (style) {
    case 0:
        brush.style = BrushStyle::Solid;
        return brush;
    case 1:
        brush.style = BrushStyle::Null;
        return brush;
    case 2:
        if (hatch >= kHatches.size()) {
            return PictureError{"trama de pincel desconocida", {}};
        }
        brush.style = BrushStyle::Hatched;
        brush.hatch = kHatches[hatch];
        return brush;
    default:
        return PictureError{"estilo de pincel desconocido", {}};
    }
}

} // namespace nubario::picture::wmf
