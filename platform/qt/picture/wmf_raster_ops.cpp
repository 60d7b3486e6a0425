// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_raster_ops.h"

#include <algorithm>

namespace nubario::platform::wmf {
namespace {

// Applies raster operations on the pixels of a QImage and shrinks bitmaps by a chosen stretch
// mode. combineOnImage copies the covered part of the target, puts each pixel of source, pattern
// and destination over white, runs the three through ternaryRop and paints the copy back in device
// pixels. shrunk is a separate step that yields a smaller image, merging pixel blocks where the
// mode asks for bitwise combining. No state is kept between calls.
constexpr std::uint32_t kColorBits = 0x00FFFFFF;

// A premultiplied pixel as it shows over white.
std::uint32_t overWhite(QRgb pixel)
{
    // A premultiplied channel is at most its alpha, so adding the missing alpha stays within 255
    // and carries nothing into the next channel: alpha 128 with red 64 gives 64 + 127 = 191.
    const std::uint32_t lift = 255u - std::uint32_t(qAlpha(pixel));
    return std::uint32_t(qRed(pixel) + lift) << 16 | std::uint32_t(qGreen(pixel) + lift) << 8 |
           std::uint32_t(qBlue(pixel) + lift);
}

// The pixels of an area merged into one: bitwise and or or, channel by
// channel.
QImage merged(const QImage &source, QSize size, bool keepDark)
{
    const QImage from = source.convertToFormat(QImage::Format_ARGB32);
    QImage out(size, QImage::Format_ARGB32);
    const int w = from.width();
    const int h = from.height();
    for (int y = 0; y < size.height(); ++y) {
        const int y0 = int(std::int64_t(y) * h / size.height());
        // Blocks meet without gaps: 5 rows shrunk to 2 give rows 0-1 and 2-4. The max keeps at
        // least one row in a block, and the 64-bit product cannot overflow.
        const int y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * h / size.height()));
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int x0 = int(std::int64_t(x) * w / size.width());
            const int x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * w / size.width()));
            // Start from the value that changes nothing: all ones for and, zero for or.
            QRgb value = keepDark ? 0xFFFFFFFFu : 0x00000000u;
            for (int sy = y0; sy < y1; ++sy) {
                const auto *line = reinterpret_cast<const QRgb *>(from.constScanLine(sy));
                for (int sx = x0; sx < x1; ++sx) {
                    value = keepDark ? value & line[sx] : value | line[sx];
                }
            }
            row[x] = value;
        }
    }
    return out;
}

} // namespace

std::uint32_t ternaryRop(std::uint8_t code, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t destination)
{
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        // Bit i of the code is the result for one mix of operand bits: pattern counts 4, source 2,
        // destination 1. Code 0xCC has bits 2, 3, 6 and 7 set, just those with the source bit on,
        // so it copies the source.
        if ((code >> i & 1u) != 0) {
            result |= ((i & 4u) != 0 ? pattern : ~pattern) & ((i & 2u) != 0 ? source : ~source) &
                      ((i & 1u) != 0 ? destination : ~destination);
        }
    }
    return result & kColorBits;
}

// Layer rows are read as 32-bit premultiplied pixels without conversion, so both layers must come
// in such a format.
bool combineOnImage(QPainter &painter, QRect area, const QImage &source, const QImage &pattern,
                    std::uint8_t code)
{
    const auto *target = dynamic_cast<const QImage *>(painter.device());
    if (target == nullptr) {
        return false;
    }
    const QRect shown = area.intersected(target->rect());
    if (shown.isEmpty()) {
        return true;
    }
    QImage out = target->copy(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Device pixels one for one, whatever the target's ratio.
    out.setDevicePixelRatio(1);
    // Layers start at the area's corner, the copy at the visible one: an area at x = -3 reads its
    // layers from column 3.
    const QPoint offset = shown.topLeft() - area.topLeft();
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        const auto *sourceRow =
            source.isNull() ? nullptr
                            : reinterpret_cast<const QRgb *>(source.constScanLine(y + offset.y()));
        const auto *patternRow =
            pattern.isNull()
                ? nullptr
                : reinterpret_cast<const QRgb *>(pattern.constScanLine(y + offset.y()));
        for (int x = 0; x < out.width(); ++x) {
            // An absent source counts as opaque black, so the alpha test below does not skip the
            // pixel.
            const QRgb s = sourceRow ? sourceRow[x + offset.x()] : 0xFF000000u;
            if (qAlpha(s) == 0) {
                continue;
            }
            const std::uint32_t d = overWhite(row[x]);
            const std::uint32_t p = patternRow ? overWhite(patternRow[x + offset.x()]) : 0;
            const std::uint32_t result = ternaryRop(code, p, overWhite(s), d);
            if (result != d) {
                row[x] = 0xFF000000u | result;
            }
        }
    }
    // The device transform is the world transform followed by the view's and device's scaling. Its
    // inverse times the world transform leaves just the inverse of that scaling, so the two cancel
    // out.
    painter.save();
    // Device pixels, whatever the painter's scale.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    // Replace rather than blend: the copy already holds the old pixels, and half-transparent ones
    // would otherwise be laid over themselves.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(shown.topLeft(), out);
    painter.restore();
    return true;
}

QImage shrunk(const QImage &source, QSize size, StretchMode mode)
{
    // Each axis is limited on its own: 100x10 asked for as 50x40 becomes 50x10.
    const QSize to(std::min(size.width(), source.width()),
                   std::min(size.height(), source.height()));
    // The result can differ from the requested size, so its own size is the one to go by.
    if (to == source.size() || to.isEmpty() || mode == StretchMode::ColorOnColor) {
        return source;
    }
    if (mode == StretchMode::Halftone) {
        return source.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return merged(source, to, mode == StretchMode::BlackOnWhite);
}

} // namespace nubario::platform::wmf
