// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "pictures.h"
#include "shapes.h"

namespace nubario::assets {

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{255, 196, 0};
constexpr Rgb kDeepGold{214, 140, 0};
constexpr Rgb kGreen{0, 168, 60};
constexpr Rgb kDarkGreen{0, 100, 30};
constexpr Rgb kPaleYellow{255, 250, 170};
constexpr Rgb kString{90, 90, 90};

void sparkle(Canvas &canvas, Vec at, double size, Rgb color)
{
    canvas.fill(polygon(star(at, 4, size, size * 0.28)), color);
}
} // namespace

Canvas bonusPicture()
{
    Canvas canvas(49, 33, kWhite);
    const Vec body{24.5, 14};
    // String and knot under the balloon.
    canvas.fill(stroke({24.5, 27}, {23, 30}, 0.9), kString);
    canvas.fill(stroke({23, 30}, {25, 33}, 0.9), kString);
    canvas.fill(polygon({{24.5, 25.5}, {27, 28.5}, {22, 28.5}}), kDeepGold);
    // Green rim, gold body, a shine on the upper left.
    canvas.fill(ellipse(body.x, body.y, 12.5, 13), kDarkGreen);
    canvas.fill(ellipse(body.x, body.y, 11.2, 11.7), kDeepGold);
    canvas.fill(ellipse(body.x - 0.6, body.y - 0.6, 10.2, 10.8), kGold);
    canvas.fill(ellipse(body.x - 5, body.y - 6, 2.6, 1.6), kPaleYellow);
    // The star that marks it.
    canvas.fill(polygon(star({body.x, body.y + 0.5}, 5, 8.2, 3.4)), kDarkGreen);
    canvas.fill(polygon(star({body.x, body.y + 0.5}, 5, 6.6, 2.6)), kGreen);
    // Sparkles around it.
    sparkle(canvas, {7, 7}, 5, kDeepGold);
    sparkle(canvas, {42, 6}, 4, kGreen);
    sparkle(canvas, {43, 24}, 5, kDeepGold);
    sparkle(canvas, {6.5, 24.5}, 3.5, kGreen);
    sparkle(canvas, {13, 1.8}, 1.8, kGold);
    sparkle(canvas, {36.5, 30.5}, 2, kGold);
    return canvas;
}

} // namespace nubario::assets
