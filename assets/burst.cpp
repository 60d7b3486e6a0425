// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "pictures.h"
#include "shapes.h"

namespace nubario::assets {

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kDarkRed{153, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kOrange{255, 153, 0};
constexpr Rgb kYellow{255, 255, 0};

// Flattens a star vertically so the burst fills the wide balloon frame.
std::vector<Vec> squash(std::vector<Vec> points, Vec centre, double factor)
{
    for (Vec &p : points) {
        p.y = centre.y + (p.y - centre.y) * factor;
    }
    return points;
}

// Uneven tips read as an explosion rather than a badge.
std::vector<Vec> jagged(Vec centre, int tips, double longTip, double shortTip, double inner,
                        double turn)
{
    std::vector<Vec> points = star(centre, tips, longTip, inner, turn);
    for (std::size_t i = 2; i < points.size(); i += 4) {
        points[i].x = centre.x + (points[i].x - centre.x) * shortTip / longTip;
        points[i].y = centre.y + (points[i].y - centre.y) * shortTip / longTip;
    }
    return points;
}
} // namespace

Canvas burstPicture()
{
    Canvas canvas(41, 33, kWhite);
    const Vec c{20.5, 16.5};
    canvas.fill(polygon(squash(jagged(c, 14, 19.5, 14, 9, 0.1), c, 0.82)), kDarkRed);
    canvas.fill(polygon(squash(jagged(c, 14, 17.5, 12.5, 8, 0.1), c, 0.82)), kRed);
    canvas.fill(polygon(squash(jagged(c, 10, 12.5, 9.5, 6, 0.35), c, 0.85)), kOrange);
    canvas.fill(polygon(squash(star(c, 8, 7.5, 4, 0.2), c, 0.9)), kYellow);
    canvas.fill(ellipse(c.x, c.y, 2.2, 2), kWhite);
    // Shreds of the balloon flying off.
    canvas.fill(polygon({{2, 3}, {6, 2}, {5, 6}}), kRed);
    canvas.fill(polygon({{35, 2}, {39, 4}, {36, 6}}), kRed);
    canvas.fill(polygon({{1, 28}, {5, 26}, {4, 31}}), kOrange);
    canvas.fill(polygon({{36, 27}, {40, 30}, {35, 31}}), kRed);
    canvas.quantizeToCube();
    return canvas;
}

} // namespace nubario::assets
