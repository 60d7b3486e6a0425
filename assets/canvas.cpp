// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace nubario::assets {

namespace {
constexpr int kSamples = 8;

std::uint8_t blend(std::uint8_t under, std::uint8_t over, double coverage)
{
    return std::uint8_t(std::lround(under + (over - under) * coverage));
}

std::uint8_t toCubeLevel(std::uint8_t value)
{
    return std::uint8_t(std::lround(value / 51.0) * 51);
}
} // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background)
{
}

void Canvas::fill(const Shape &shape, Rgb color)
{
    fill(shape, color, Box{0, 0, double(width_), double(height_)});
}

void Canvas::fill(const Shape &shape, Rgb color, Box bounds)
{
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
            if (inside == 0) {
                continue;
            }
            const double coverage = double(inside) / (kSamples * kSamples);
            Rgb &pixel = pixels_[index(x, y)];
            pixel = Rgb{blend(pixel.red, color.red, coverage),
                        blend(pixel.green, color.green, coverage),
                        blend(pixel.blue, color.blue, coverage)};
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
