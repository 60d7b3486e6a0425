// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace nubario::assets {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Continuous coordinates: pixel (x, y) covers [x, x+1) x [y, y+1).
using Shape = std::function<bool(double x, double y)>;

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A small raster that paints shapes with supersampled coverage, so the
// generated bitmaps have smooth edges without any imaging library. Opaque
// unless made transparent; colour is kept apart from opacity.
class Canvas {
public:
    Canvas(int width, int height, Rgb background);
    // Fully transparent: what is painted on it carries its own opacity.
    static Canvas transparent(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    // 0 where nothing is painted, 255 where the painting covers the pixel.
    std::uint8_t alphaAt(int x, int y) const;

    // The canvas laid on an opaque `background`, each pixel weighted by its
    // 8-bit opacity as a PNG reader sees it: the same pixels a viewer shows.
    Canvas over(Rgb background) const;

    // Lays `color` over each pixel with the opacity of the share of its 8 x 8
    // samples that lie inside `shape`.
    void fill(const Shape &shape, Rgb color);
    // The same, sampling only the pixels that meet `bounds`, which must hold
    // the whole shape.
    void fill(const Shape &shape, Rgb color, Box bounds);

    // Rounds every channel to the nearest of six levels, so the image fits
    // the 216-colour cube of an 8-bit palette.
    void quantizeToCube();

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
    std::vector<double> alpha_;
};

} // namespace nubario::assets
