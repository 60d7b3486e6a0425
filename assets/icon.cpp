// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "pictures.h"
#include "shapes.h"
#include "yinyang.h"

namespace nubario::assets {

namespace {
constexpr Rgb kSky{102, 204, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kString{51, 51, 51};

std::vector<Vec> placed(const std::vector<Vec> &points, Vec offset)
{
    std::vector<Vec> out;
    out.reserve(points.size());
    for (const Vec &p : points) {
        out.push_back({p.x + offset.x, p.y + offset.y});
    }
    return out;
}

void outline(Canvas &canvas, const std::vector<Vec> &points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        canvas.fill(stroke(points[i], points[(i + 1) % points.size()], 0.6), kBlack);
    }
}
} // namespace

Canvas iconPicture()
{
    // The game's balloon on a patch of sky, with a knot and a string.
    Canvas canvas(32, 32, kSky);
    constexpr double kFrame = 25;
    const Vec offset{(32 - kFrame) / 2, 0};
    canvas.fill(stroke({16, 26}, {14.5, 29}, 1), kString);
    canvas.fill(stroke({14.5, 29}, {16.5, 32}, 1), kString);
    canvas.fill(polygon({{16, 23}, {18, 26.8}, {14, 26.8}}), kBlack);
    // A wider gap than the game's balloon, or the outlines would close it
    // at this size.
    const YinYangHalves halves = yinYangHalves(kFrame, 1.0 / 9);
    const auto red = placed(halves.red, offset);
    const auto yellow = placed(halves.yellow, offset);
    canvas.fill(polygon(red), kRed);
    canvas.fill(polygon(yellow), kYellow);
    outline(canvas, red);
    outline(canvas, yellow);
    canvas.quantizeToCube();
    return canvas;
}

} // namespace nubario::assets
