// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_flood_fill.h"

#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace nubario::platform::wmf {
namespace {

// Sum over the three channels of what rounding a premultiplied pixel may
// shift: a surface pixel within this of the colour is of it.
constexpr int kSurfaceTolerance = 12;
// A pixel is border once its distance to the seed's colour is at least
// 2/3 of its distance to the border colour: 40 % of the way or more.
constexpr int kBorderNear = 3;
constexpr int kBorderFar = 2;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

int distance(Rgb a, Rgb b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

// The pixel as it shows laid on white.
Rgb onPaper(const QImage &image, int x, int y)
{
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    QRgb pixel = line[x];
    switch (image.format()) {
    case QImage::Format_RGB32:
        return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    case QImage::Format_ARGB32:
        pixel = qPremultiply(pixel);
        break;
    default:
        break;
    }
    const int paper = 255 - qAlpha(pixel);
    return {qRed(pixel) + paper, qGreen(pixel) + paper, qBlue(pixel) + paper};
}

} // namespace

const QImage *readableImage(const QPainter &painter)
{
    QPaintDevice *device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    const auto *image = static_cast<const QImage *>(device);
    switch (image->format()) {
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB32:
        return image;
    default:
        return nullptr;
    }
}

std::optional<FloodArea> floodArea(const QImage &image, QPoint seed, const QRect &bounds,
                                   FloodMode mode, Color color)
{
    const QRect box = bounds.intersected(image.rect());
    if (!box.contains(seed)) {
        return std::nullopt;
    }
    const Rgb target{color.red, color.green, color.blue};
    const Rgb seedColor = onPaper(image, seed.x(), seed.y());
    const auto fills = [&](int x, int y) {
        const Rgb p = onPaper(image, x, y);
        if (mode == FloodMode::Surface) {
            return distance(p, target) <= kSurfaceTolerance;
        }
        return kBorderFar * distance(p, target) > kBorderNear * distance(p, seedColor);
    };
    if (!fills(seed.x(), seed.y())) {
        return std::nullopt;
    }
    FloodArea area{box, QImage(box.size(), QImage::Format_Grayscale8)};
    area.mask.fill(0);
    const auto reached = [&](int x, int y) -> std::uint8_t & {
        return area.mask.scanLine(y - box.top())[x - box.left()];
    };
    // Scanline fill: each run is filled whole, then the rows above and
    // below it are searched for new runs.
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        const int y = at.y();
        if (reached(at.x(), y) != 0 || !fills(at.x(), y)) {
            continue;
        }
        int left = at.x();
        while (left > box.left() && reached(left - 1, y) == 0 && fills(left - 1, y)) {
            --left;
        }
        int right = at.x();
        while (right < box.right() && reached(right + 1, y) == 0 && fills(right + 1, y)) {
            ++right;
        }
        for (int x = left; x <= right; ++x) {
            reached(x, y) = 1;
        }
        for (const int next : {y - 1, y + 1}) {
            if (next < box.top() || next > box.bottom()) {
                continue;
            }
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool open = reached(x, next) == 0 && fills(x, next);
                if (open && !inRun) {
                    pending.emplace_back(x, next);
                }
                inRun = open;
            }
        }
    }
    return area;
}

} // namespace nubario::platform::wmf
