// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nubario::assets {

// Builds shapes as point tests: each returned function holds its own copy of the parameters and
// says whether a point is covered, borders included for the curved ones. The star is different,
// giving corner points that can be passed on to the polygon test.
Shape ellipse(double cx, double cy, double rx, double ry)
{
    return [=](double x, double y) {
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Shape ring(double cx, double cy, double outer, double inner)
{
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    };
}

Shape polygon(std::vector<Vec> points)
{
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is tested too; an empty
        // list covers nothing.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec &a = points[i];
            const Vec &b = points[j];
            // Counts edges crossed to the right of the point. The uneven comparison counts a
            // shared corner once and skips horizontal edges, which would divide by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    };
}

Shape stroke(Vec from, Vec to, double width)
{
    return [=](double x, double y) {
        const double vx = to.x - from.x;
        const double vy = to.y - from.y;
        const double length2 = vx * vx + vy * vy;
        // Nearest position along the segment, clamped to its ends, which rounds them; a
        // zero-length segment becomes a disc.
        const double t =
            length2 == 0 ? 0
                         : std::clamp(((x - from.x) * vx + (y - from.y) * vy) / length2, 0.0, 1.0);
        return std::hypot(x - (from.x + t * vx), y - (from.y + t * vy)) <= width / 2;
    };
}

std::vector<Vec> star(Vec centre, int tips, double outer, double inner, double turn)
{
    std::vector<Vec> points;
    for (int i = 0; i < 2 * tips; ++i) {
        // Five tips give steps of 36 degrees, with even steps on the outer radius.
        const double angle = turn - std::numbers::pi / 2 + i * std::numbers::pi / tips;
        const double radius = i % 2 == 0 ? outer : inner;
        points.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

} // namespace nubario::assets
