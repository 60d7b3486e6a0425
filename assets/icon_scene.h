// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "canvas.h"
#include "shapes.h"

#include <string>
#include <variant>
#include <vector>

namespace nubario::assets {

// The game's icon as a list of shapes on a 32-unit square, painted in order,
// so the window icon, the desktop icons at every size and the scalable icon
// are one drawing.
inline constexpr double kIconUnits = 32;

struct IconArea {
    std::vector<Vec> points;
    Rgb colour;
};

// A polyline with round ends and joins.
struct IconLine {
    std::vector<Vec> points;
    bool closed = false;
    double width = 1;
    Rgb colour;
};

using IconPart = std::variant<IconArea, IconLine>;

struct IconScene {
    std::vector<IconPart> parts;
};

// The sizes up to which the small drawing is used: thicker lines, a wider
// gap and a centre on the pixel grid, so 16 pixels show the two halves, the
// gap between them and the halo rather than a grey smear.
inline constexpr int kSmallIconMaxSize = 24;

// The drawing for an icon of `size` pixels: the balloon, its knot and its
// string in a light halo that keeps their shape on dark backgrounds, under
// their black outlines.
IconScene iconScene(int size);

// The scene painted on a transparent square of `size` pixels, in full
// colour.
Canvas iconCanvas(int size);

// The large scene as an SVG document.
std::string iconSvg();

// The balloon, knot and string in one colour, every shape a filled path and
// no stroke, on a 16-pixel square: a desktop recolours a symbolic icon's
// fills, and only those.
std::string iconSymbolicSvg();

} // namespace nubario::assets
