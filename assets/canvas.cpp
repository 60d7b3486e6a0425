// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "canvas.h"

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
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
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
