// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "canvas.h"

#include <vector>

namespace nubario::assets {

struct Vec {
    double x = 0;
    double y = 0;
};

Shape ellipse(double cx, double cy, double rx, double ry);
Shape ring(double cx, double cy, double outer, double inner);
// Even-odd rule.
Shape polygon(std::vector<Vec> points);
// A thick segment with round ends.
Shape stroke(Vec from, Vec to, double width);
// A star of `tips` points alternating between the two radii, first tip up.
std::vector<Vec> star(Vec centre, int tips, double outer, double inner, double turn = 0);

} // namespace nubario::assets
