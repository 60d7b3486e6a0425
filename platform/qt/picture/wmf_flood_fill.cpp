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
Rgb onPaper(QImage::Format format, QRgb pixel)
{
    switch (format) {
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
    const QImage::Format format = image.format();
    const auto pixelAt = [&](int x, int y) {
        return onPaper(format, reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
    };
    const Rgb seedColor = pixelAt(seed.x(), seed.y());
    const auto fills = [&](Rgb p) {
        if (mode == FloodMode::Surface) {
            return distance(p, target) <= kSurfaceTolerance;
        }
        return kBorderFar * distance(p, target) > kBorderNear * distance(p, seedColor);
    };
    if (!fills(seedColor)) {
        return std::nullopt;
    }
    // Every pixel judged once: open, shut, or reached.
    enum : std::uint8_t { Shut, Open, Reached };
    const int width = box.width();
    std::vector<std::uint8_t> cells(std::size_t(width) * std::size_t(box.height()));
    for (int y = 0; y < box.height(); ++y) {
        const auto *line =
            reinterpret_cast<const QRgb *>(image.constScanLine(box.top() + y)) + box.left();
        std::uint8_t *row = &cells[std::size_t(y) * std::size_t(width)];
        if (format == QImage::Format_ARGB32_Premultiplied) {
            for (int x = 0; x < width; ++x) {
                const int paper = 255 - qAlpha(line[x]);
                row[x] =
                    fills({qRed(line[x]) + paper, qGreen(line[x]) + paper, qBlue(line[x]) + paper})
                        ? Open
                        : Shut;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                row[x] = fills(onPaper(format, line[x])) ? Open : Shut;
            }
        }
    }
    const auto cell = [&](int x, int y) -> std::uint8_t & {
        return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    };
    // Scanline fill in box coordinates: each run is filled whole, then the
    // rows above and below it are searched for new runs.
    std::vector<QPoint> pending{seed - box.topLeft()};
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        const int y = at.y();
        if (cell(at.x(), y) != Open) {
            continue;
        }
        int left = at.x();
        while (left > 0 && cell(left - 1, y) == Open) {
            --left;
        }
        int right = at.x();
        while (right + 1 < width && cell(right + 1, y) == Open) {
            ++right;
        }
        for (int x = left; x <= right; ++x) {
            cell(x, y) = Reached;
        }
        for (const int next : {y - 1, y + 1}) {
            if (next < 0 || next >= box.height()) {
                continue;
            }
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool open = cell(x, next) == Open;
                if (open && !inRun) {
                    pending.emplace_back(x, next);
                }
                inRun = open;
            }
        }
    }
    FloodArea area{box, std::vector<bool>(cells.size())};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        area.reached[i] = cells[i] == Reached;
    }
    return area;
}

} // namespace nubario::platform::wmf
