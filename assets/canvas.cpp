// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace nubario::assets {

namespace {
// Rasterises shapes by point sampling: each fill counts the hits on a grid inside every pixel,
// turns them into a coverage and blends the colour into parallel colour and opacity buffers. Fills
// build up in call order, and over() flattens the result onto a background. Quantizing belongs
// last, as a later fill would bring back in-between colours.
constexpr int kSamples = 8;

std::uint8_t blend(std::uint8_t under, std::uint8_t over, double coverage)
{
    // The difference is taken as int and may be negative: 200 under 100 at coverage 0.25 gives
    // 175.
    return std::uint8_t(std::lround(under + (over - under) * coverage));
}

std::uint8_t toCubeLevel(std::uint8_t value)
{
    // The six levels are 51 apart, so 128 becomes 3 steps, or 153.
    return std::uint8_t(std::lround(value / 51.0) * 51);
}
} // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background),
      alpha_(pixels_.size(), 1.0)
{
}

Canvas Canvas::transparent(int width, int height)
{
    // The black here never shows through, because the first fill over zero opacity gets a share of
    // 1.
    Canvas canvas(width, height, Rgb{});
    std::fill(canvas.alpha_.begin(), canvas.alpha_.end(), 0.0);
    return canvas;
}

std::uint8_t Canvas::alphaAt(int x, int y) const
{
    return std::uint8_t(std::lround(alpha_[index(x, y)] * 255));
}

Canvas Canvas::over(Rgb background) const
{
    Canvas out(width_, height_, background);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double coverage = alphaAt(x, y) / 255.0;
            const Rgb c = at(x, y);
            out.pixels_[index(x, y)] = Rgb{blend(background.red, c.red, coverage),
                                           blend(background.green, c.green, coverage),
                                           blend(background.blue, c.blue, coverage)};
        }
    }
    return out;
}

void Canvas::fill(const Shape &shape, Rgb color)
{
    fill(shape, color, Box{0, 0, double(width_), double(height_)});
}

void Canvas::fill(const Shape &shape, Rgb color, Box bounds)
{
    // Rounds outwards so partly covered edge pixels are sampled, then clips to the canvas.
    const int left = std::max(0, int(std::floor(bounds.left)));
    const int top = std::max(0, int(std::floor(bounds.top)));
    const int right = std::min(width_, int(std::ceil(bounds.right)));
    const int bottom = std::min(height_, int(std::ceil(bounds.bottom)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    inside += shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                }
            }
            // Also keeps an untouched transparent pixel from dividing zero by zero below.
            if (inside == 0) {
                continue;
            }
            const double coverage = double(inside) / (kSamples * kSamples);
            Rgb &pixel = pixels_[index(x, y)];
            double &alpha = alpha_[index(x, y)];
            // Over what is there: the colour below counts by its own opacity.
            const double below = alpha * (1 - coverage);
            alpha = coverage + below;
            // Half coverage over half opacity gives 0.75 opacity and a share of two thirds. On an
            // opaque pixel the share is simply the coverage.
            const double share = coverage / alpha;
            pixel = Rgb{blend(pixel.red, color.red, share), blend(pixel.green, color.green, share),
                        blend(pixel.blue, color.blue, share)};
        }
    }
}

void Canvas::quantizeToCube()
{
    for (Rgb &pixel : pixels_) {
        pixel = Rgb{toCubeLevel(pixel.red), toCubeLevel(pixel.green), toCubeLevel(pixel.blue)};
    }
}

} // namespace nubario::assets
