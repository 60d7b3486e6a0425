// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The area records, the raster operations by the brush and by a bitmap,
// the bitmaps themselves and the flood fill: what paints whole device
// pixels.

#include "picture/wmf_play_limits.h"
#include "platform/qt/picture/wmf_flood_fill.h"
#include "platform/qt/picture/wmf_pens.h"
#include "platform/qt/picture/wmf_player_device.h"
#include "platform/qt/picture/wmf_raster_ops.h"

#include <algorithm>
#include <cmath>

namespace nubario::platform::wmf::device {

void Player::fillArea(const QRegion &area, const QBrush &brush, QPainter::CompositionMode mode)
{
    // The area is cut to the target before the loops, so a huge region costs no more than the
    // rectangles that show.
    const QRegion shown = area.intersected(target_.toAlignedRect());
    if (shown.isEmpty() || brush.style() == Qt::NoBrush) {
        return;
    }
    applyClip();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Qt lists its raster operations last in the enum, beginning with this one, so the comparison
    // picks out exactly the modes that need paper. Source-over and difference come earlier and
    // skip it.
    if (mode >= QPainter::RasterOp_SourceOrDestination) {
        // White paper first, as paintPasses() lays it.
        QBrush paper = brush;
        paper.setColor(Qt::white);
        painter_.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        for (const QRect &rect : shown) {
            painter_.fillRect(rect, paper);
        }
    }
    painter_.setCompositionMode(mode);
    for (const QRect &rect : shown) {
        painter_.fillRect(rect, brush);
    }
    // Antialiasing goes back on because the shapes drawn through drawClosed() and drawOpen() rely
    // on finding it set.
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

void Player::apply(const FillRegion &c)
{
    // The record brings its own brush and is copied, whatever raster operation is selected.
    // PaintRegion below uses the selected brush and the selected operation instead.
    fillArea(map(c.region), brushFor(c.brush, RasterOp::CopyPen),
             QPainter::CompositionMode_SourceOver);
}

void Player::apply(const PaintRegion &c)
{
    fillArea(map(c.region), brushFor(state_.brush, state_.rasterOp),
             compositionFor(state_.rasterOp));
}

void Player::apply(const InvertRegion &c)
{
    // The difference from white is 255 minus the channel, so on an opaque pixel 200 becomes 55,
    // and a second inversion restores it.
    fillArea(map(c.region), QBrush(Qt::white), QPainter::CompositionMode_Difference);
}

void Player::apply(const FrameRegion &c)
{
    // The pixels of the region within the frame's width and height of
    // its edge: the region less its erosion.
    const QRegion region = map(c.region);
    // The frame is at least one pixel thick, however small the scale. A thickness of 0 would make
    // the inner region equal to the whole, and nothing would be drawn.
    const int w = std::max(1, int(std::lround(std::abs(c.width * state_.mapping.scaleX()))));
    const int h = std::max(1, int(std::lround(std::abs(c.height * state_.mapping.scaleY()))));
    // A pixel stays in the inner region only if the region also covers the pixels `w` to its left
    // and right and `h` above and below. A region of 100 by 50 with a frame of 2 keeps 96 by 46,
    // and the rest is the frame.
    const QRegion inner = region.intersected(region.translated(w, 0))
                              .intersected(region.translated(-w, 0))
                              .intersected(region.translated(0, h))
                              .intersected(region.translated(0, -h));
    fillArea(region.subtracted(inner), brushFor(c.brush, RasterOp::CopyPen),
             QPainter::CompositionMode_SourceOver);
}

QRect Player::devicePixels(const QRectF &rect) const
{
    // The rectangle is expected in the painter's coordinates, as map() returns them, not in the
    // file's units. The transform adds the painter's own scaling and the device pixel ratio, and
    // the result is rounded outwards.
    return painter_.deviceTransform().mapRect(rect).toAlignedRect();
}

QImage Player::layerFor(const QRect &area, const std::function<void(QPainter &)> &draw) const
{
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    // The shift comes after the painter's transform because `area` is in device pixels. For an
    // area at (30, 40), device pixel (30, 40) lands on (0, 0) of the layer, so layers made for the
    // same area line up pixel by pixel.
    painter.setTransform(painter_.deviceTransform() *
                         QTransform::fromTranslate(-area.x(), -area.y()));
    draw(painter);
    return layer;
}

QImage Player::patternLayer(const QRect &area, const QRectF &rect) const
{
    // The brush is taken with CopyPen so that its colours stay as they are: here the ternary
    // operation does the combining, and the selected pen operation must not alter them first.
    const QBrush brush = brushFor(state_.brush, RasterOp::CopyPen);
    return layerFor(area, [&](QPainter &painter) { painter.fillRect(rect, brush); });
}

bool Player::fillByRop(const QRegion &area, std::uint8_t rop)
{
    // True means the operation is finished, even for Nop, which paints nothing. False means
    // nothing has been painted and the caller has to go on to combineArea().
    if (!playLimits::paintsWithoutReading(rop, rop3::PatCopy)) {
        return false;
    }
    switch (rop) {
    case rop3::PatCopy:
        fillArea(area, brushFor(state_.brush, RasterOp::CopyPen),
                 QPainter::CompositionMode_SourceOver);
        return true;
    case rop3::Blackness:
        fillArea(area, QBrush(Qt::black), QPainter::CompositionMode_SourceOver);
        return true;
    case rop3::Whiteness:
        fillArea(area, QBrush(Qt::white), QPainter::CompositionMode_SourceOver);
        return true;
    case rop3::Nop:
        return true;
    default:
        return false;
    }
}

void Player::combineArea(const QRectF &rect, std::uint8_t rop)
{
    const QRegion area = QRegion(rect.toAlignedRect()).intersected(target_.toAlignedRect());
    if (area.isEmpty()) {
        return;
    }
    applyClip();
    // The area is still in the painter's coordinates here, and combineOnImage() works on device
    // pixels, so it is converted first. The pattern layer is built for the same pixels, and only
    // when the operation uses it.
    const QRect pixels = devicePixels(area.boundingRect());
    const QImage pattern =
        rop3::usesPattern(rop) ? patternLayer(pixels, area.boundingRect()) : QImage();
    if (combineOnImage(painter_, pixels, QImage(), pattern, rop)) {
        return;
    }
    // Not an image: the inversions as differences, the rest as a copy.
    if (rop == rop3::DstInvert) {
        fillArea(area, QBrush(Qt::white), QPainter::CompositionMode_Difference);
    } else {
        // On such a device PatInvert becomes a difference, which matches an exclusive or for black
        // and white but only comes near it for other values.
        fillArea(area, brushFor(state_.brush, RasterOp::CopyPen),
                 rop == rop3::PatInvert ? QPainter::CompositionMode_Difference
                                        : QPainter::CompositionMode_SourceOver);
    }
}

void Player::apply(const PatBlt &c)
{
    const QRect area = pixels(c.rect);
    // The cheap operations are tried first. Only one that has to read what lies below reaches
    // combineArea().
    if (!fillByRop(QRegion(area), c.rop)) {
        combineArea(QRectF(area), c.rop);
    }
}

Player::SourcePart Player::sourcePart(const DrawBitmap &c, QSize size) const
{
    const DecodedBitmap &bitmap = *c.bitmap;
    const QImage whole = c.monochrome
                             ? colored(bitmap, state_.text.color, state_.text.backgroundColor)
                             : imageOf(bitmap);
    QRect source(c.source.left, c.source.top, c.source.right, c.source.bottom);
    if (source.width() <= 0 || source.height() <= 0) {
        source = whole.rect();
    }
    // Here the part keeps its place within the whole bitmap and is not shrunk. The drawing still
    // works, as the rectangle returned says which part to take.
    if (!whole.rect().contains(source)) {
        return {whole, QRectF(source)};
    }
    // The copy is skipped when the whole bitmap is wanted. Shrinking may change the size, so the
    // rectangle returned is that of the resulting image and not the one in the file.
    const QImage image =
        shrunk(source == whole.rect() ? whole : whole.copy(source), size, state_.stretchMode);
    return {image, QRectF(image.rect())};
}

void Player::drawSource(QPainter &painter, const DrawBitmap &c, const SourcePart &part) const
{
    // The corners come straight from the mapping, without the clamp in Player::map(). Clamping a
    // corner far outside the target would change the destination's size and so stretch the visible
    // part wrongly.
    const DevicePoint a = state_.mapping.map(c.dest.left, c.dest.top);
    const DevicePoint b = state_.mapping.map(c.dest.right, c.dest.bottom);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          state_.stretchMode == StretchMode::Halftone);
    painter.translate(a.x, a.y);
    // Mirroring flips the axis around the first corner. With corners at 100 and 40, the image is
    // drawn 60 wide from 0, and the scale of -1 lays it from 100 down to 40. The painter's
    // transform stays changed, so a caller that goes on using it must save and restore it.
    painter.scale(b.x < a.x ? -1 : 1, b.y < a.y ? -1 : 1);
    painter.drawImage(QRectF(0, 0, std::abs(b.x - a.x), std::abs(b.y - a.y)), part.image,
                      part.rect);
}

void Player::apply(const DrawBitmap &c)
{
    const QRectF dest = map(c.dest);
    if (!dest.intersects(target_)) {
        return;
    }
    // Without a bitmap, or with an operation that ignores it, the record is painted just as PatBlt
    // is.
    if (!c.bitmap || !rop3::usesSource(c.rop)) {
        if (!fillByRop(QRegion(pixels(c.dest)), c.rop)) {
            combineArea(QRectF(pixels(c.dest)), c.rop);
        }
        return;
    }
    if (c.bitmap->pixels.empty()) {
        return;
    }
    // The size is measured in device pixels, so on a device with a pixel ratio of 2 the bitmap is
    // shrunk to twice the size it has in painter units and keeps its detail.
    const QRect area = devicePixels(dest);
    const SourcePart part = sourcePart(c, area.size());
    applyClip();
    if (c.rop != rop3::SrcCopy) {
        // Only what the target shows: the destination may reach far
        // past it.
        const QRect shown = area.intersected(devicePixels(target_));
        if (shown.isEmpty()) {
            return;
        }
        // Source mode makes the bitmap replace the layer's transparent pixels outright, so its
        // alpha reaches combineOnImage() unblended.
        const QImage source = layerFor(shown, [&](QPainter &painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            drawSource(painter, c, part);
        });
        const QImage pattern = rop3::usesPattern(c.rop) ? patternLayer(shown, dest) : QImage();
        if (combineOnImage(painter_, shown, source, pattern, c.rop)) {
            return;
        }
    }
    // The clip was applied before this save on purpose. Applied after it, the restore would take
    // the clip away while clipDirty_ said it was still set. Below, multiply stands in for "and"
    // and screen for "or": white leaves the destination as it is under the first, black under the
    // second.
    painter_.save();
    // A copy; on a device that is not an image, the common operations
    // by the nearest composition.
    painter_.setCompositionMode(c.rop == rop3::SrcAnd      ? QPainter::CompositionMode_Multiply
                                : c.rop == rop3::SrcPaint  ? QPainter::CompositionMode_Screen
                                : c.rop == rop3::SrcInvert ? QPainter::CompositionMode_Difference
                                                           : QPainter::CompositionMode_SourceOver);
    drawSource(painter_, c, part);
    painter_.restore();
}

void Player::apply(const SetPixel &c)
{
    const QPointF at = map(c.at);
    // Rounding down picks the pixel that contains the point, also left of 0, where a plain cast
    // would turn -0.5 into 0 instead of -1.
    const QRegion pixel(int(std::floor(at.x())), int(std::floor(at.y())), 1, 1);
    fillArea(pixel, QBrush(toQColor(c.color)), QPainter::CompositionMode_SourceOver);
}

void Player::apply(const FloodFill &c)
{
    const QImage *image = readableImage(painter_);
    const QBrush brush = qtBrush(state_.brush, RasterOp::CopyPen);
    if (image == nullptr || brush.style() == Qt::NoBrush) {
        return;
    }
    // The fill reads the image itself, so the seed and the bounds are both taken through the
    // painter's transform into its pixels.
    const QTransform toDevice = painter_.deviceTransform();
    const QPointF seed = toDevice.map(map(c.at));
    const auto area =
        floodArea(*image, QPoint(int(std::floor(seed.x())), int(std::floor(seed.y()))),
                  toDevice.mapRect(target_).toAlignedRect(), c.mode, c.color);
    if (!area) {
        return;
    }
    // The brush over the area's box, a pattern aligned to the device,
    // then cut to the area.
    QImage fill(area->box.size(), QImage::Format_ARGB32_Premultiplied);
    if (brush.style() == Qt::SolidPattern) {
        fill.fill(brush.color());
    } else {
        // A hatch paints only its lines, so what shows between them is laid first: nothing in
        // transparent mode, else the background colour.
        fill.fill(state_.text.backgroundTransparent ? QColor(Qt::transparent)
                                                    : toQColor(state_.text.backgroundColor));
        QPainter filler(&fill);
        // The image starts at the box's corner, so the origin is moved back by that much.
        // Otherwise the hatch would begin anew in each flooded area instead of lining up across
        // them.
        filler.setBrushOrigin(-area->box.topLeft());
        filler.fillRect(fill.rect(), brush);
    }
    const int width = fill.width();
    for (int y = 0; y < fill.height(); ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(fill.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The index counts row by row across the box, so `fill` must have exactly the box's
            // width. Zero is fully transparent in this format, and such pixels leave the device as
            // it is.
            if (!area->reached[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                pixels[x] = 0;
            }
        }
    }
    // The clip is set before the save and before the transform changes, as its coordinates belong
    // to the painter's own transform.
    applyClip();
    painter_.save();
    // Qt multiplies by the pixel ratio when drawing, and this scale cancels that: with a ratio of
    // 2, one half times 2 is 1. The box is in device pixels and lands on exactly the ones that
    // were read.
    const qreal ratio = painter_.device()->devicePixelRatio();
    painter_.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(area->box.topLeft(), fill);
    painter_.restore();
}

} // namespace nubario::platform::wmf::device
