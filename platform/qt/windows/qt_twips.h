// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/geometry.h"

#include <QRect>
#include <QSize>

#include <cmath>

namespace nubario::platform {

// Pixel edges of a position in twips. Rounding half up (floor of x + 0.5)
// keeps a control's width the same wherever it moves, also across zero.
// Far-off and non-numeric positions are clamped so the conversion is always
// defined; no screen comes near the bound.
constexpr int kPixelEdgeLimit = 1 << 24;

inline int pixelEdge(double twips)
{
    if (std::isnan(twips)) {
        return 0;
    }
    const double pixels = std::floor(twips / kTwipsPerPixel + 0.5);
    if (pixels > kPixelEdgeLimit) {
        return kPixelEdgeLimit;
    }
    if (pixels < -kPixelEdgeLimit) {
        return -kPixelEdgeLimit;
    }
    return static_cast<int>(pixels);
}

// Edges are rounded, not sizes, so neighbouring rectangles meet exactly.
inline QRect pixelRect(double left, double top, int width, int height)
{
    const int x = pixelEdge(left);
    const int y = pixelEdge(top);
    return QRect(x, y, pixelEdge(left + width) - x, pixelEdge(top + height) - y);
}

inline QRect pixelRect(const TwipRect &rect)
{
    return pixelRect(rect.left, rect.top, rect.width, rect.height);
}

inline QSize pixelSize(const TwipSize &size)
{
    return QSize(pixelEdge(size.width), pixelEdge(size.height));
}

inline TwipSize twipSize(const QSize &pixels)
{
    return {pixels.width() * kTwipsPerPixel, pixels.height() * kTwipsPerPixel};
}

} // namespace nubario::platform
