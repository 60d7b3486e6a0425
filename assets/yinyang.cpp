// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "yinyang.h"

#include <cmath>
#include <numbers>

namespace nubario::assets {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Flat enough: under a tenth of a pixel off the true curve at 800 pixels.
constexpr double kStep = 3 * kDegree;

// Appends the arc of the circle (c, r) from angle `from` to `to` (radians,
// y downwards), `to` included.
void arc(std::vector<Vec> &out, Vec c, double r, double from, double to)
{
    const int steps = std::max(1, int(std::ceil(std::abs(to - from) / kStep)));
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

// The angle in [lo, hi] at which the circle (c, r) crosses the circle
// (centre, radius), found by bisection; inside at `lo`, outside at `hi`.
double crossing(Vec c, double r, Vec centre, double radius, double lo, double hi)
{
    const auto inside = [&](double a) {
        return std::hypot(c.x + r * std::cos(a) - centre.x, c.y + r * std::sin(a) - centre.y) <
               radius;
    };
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (inside(mid) ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

YinYangHalves yinYangHalves(double frame, double gapShare)
{
    const Vec centre{frame / 2, frame / 2};
    const double radius = frame * 0.48;
    const double half = radius / 2;
    const double gap = 2 * radius * gapShare;
    const Vec upper{centre.x, centre.y - half};
    const Vec lower{centre.x, centre.y + half};
    const Vec bottom{centre.x, centre.y + radius};

    std::vector<Vec> red;
    // The S-curve's lower bow, pulled in by half the gap.
    arc(red, lower, half - gap / 2, -90 * kDegree, 90 * kDegree);
    // Round end of the gap at the bottom, up to the rim.
    const double capEnd = crossing(bottom, gap / 2, centre, radius, -90 * kDegree, -180 * kDegree);
    arc(red, bottom, gap / 2, -90 * kDegree, capEnd);
    // The rim on the left, up to where the widened upper bow meets it.
    const Vec capPoint = red.back();
    const double rimStart = std::atan2(capPoint.y - centre.y, capPoint.x - centre.x);
    const double bowStart =
        crossing(upper, half + gap / 2, centre, radius, -180 * kDegree, -90 * kDegree);
    const Vec rimEnd{upper.x + (half + gap / 2) * std::cos(bowStart),
                     upper.y + (half + gap / 2) * std::sin(bowStart)};
    const double rimStop =
        std::atan2(rimEnd.y - centre.y, rimEnd.x - centre.x) + 2 * std::numbers::pi;
    arc(red, centre, radius, rimStart, rimStop);
    // The upper bow, widened by half the gap, back down to the centre.
    arc(red, upper, half + gap / 2, bowStart, -270 * kDegree);
    red.pop_back(); // the start of the lower bow closes the outline

    YinYangHalves halves;
    halves.red = red;
    for (const Vec &p : red) {
        halves.yellow.push_back({frame - p.x, frame - p.y});
    }
    return halves;
}

} // namespace nubario::assets
