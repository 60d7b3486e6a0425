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

IconScene iconScene();

// The scene painted on a transparent square of `size` pixels, in full
// colour.
Canvas iconCanvas(int size);

// The scene as an SVG document.
std::string iconSvg();

// The scene's shapes in one colour on a 16-pixel square, as desktops want a
// symbolic icon.
std::string iconSymbolicSvg();

} // namespace nubario::assets
