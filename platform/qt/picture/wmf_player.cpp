// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_player.h"

#include "picture/wmf_mapping.h"
#include "platform/qt/picture/wmf_bounded_shapes.h"
#include "platform/qt/picture/wmf_flood_fill.h"
#include "platform/qt/picture/wmf_pens.h"
#include "platform/qt/picture/wmf_raster_ops.h"
#include "platform/qt/picture/wmf_text_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace nubario::platform::wmf {
namespace {

// Device coordinates are clamped to this magnitude so that absurd scales
// cannot hand the rasteriser numbers it chokes on.
constexpr double kMaxCoordinate = 1 << 20;

struct DeviceState {
    explicit DeviceState(const Mapping &start) : mapping(start) {}

    Mapping mapping;
    FillRule fillRule = FillRule::Alternate;
    RasterOp rasterOp = RasterOp::CopyPen;
    Pen pen;
    Brush brush;
    Point position;
    TextState text;
    StretchMode stretchMode = StretchMode::BlackOnWhite;
    // Device pixels, as a device clips; none is the whole target.
    std::optional<QRegion> clip;
};

QColor toQColor(Color color)
{
    return QColor(color.red, color.green, color.blue);
}

// Decoded pixels as they lie, no copy.
QImage imageOf(const DecodedBitmap &bitmap)
{
    return QImage(reinterpret_cast<const uchar *>(bitmap.pixels.data()), bitmap.width,
                  bitmap.height, qsizetype(bitmap.width) * 4, QImage::Format_ARGB32);
}

// A monochrome device bitmap in the colours it takes: black as `zero`,
// white as `one`.
QImage colored(const DecodedBitmap &bitmap, Color zero, Color one)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    const QRgb dark = toQColor(zero).rgb();
    const QRgb light = toQColor(one).rgb();
    for (int y = 0; y < bitmap.height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        const std::uint32_t *from =
            bitmap.pixels.data() + std::size_t(y) * std::size_t(bitmap.width);
        for (int x = 0; x < bitmap.width; ++x) {
            row[x] = (from[x] & 0x00FFFFFFu) != 0 ? light : dark;
        }
    }
    return image;
}

class Player {
public:
    Player(const Document &document, QPainter &painter, const QRectF &target)
        : painter_(painter), target_(target),
          state_(Mapping(document.bounds, document.unitsPerInch, target.x(), target.y(),
                         target.width(), target.height()))
    {
        state_.text.unitsPerInch = document.unitsPerInch;
    }

    void run(const Document &document)
    {
        outerClip_ = painter_.hasClipping() ? std::optional(painter_.clipRegion()) : std::nullopt;
        for (const Command &command : document.commands) {
            std::visit([this](const auto &c) { apply(c); }, command);
        }
    }

private:
    QPointF map(Point p) const
    {
        const DevicePoint d = state_.mapping.map(p);
        return {std::clamp(d.x, -kMaxCoordinate, kMaxCoordinate),
                std::clamp(d.y, -kMaxCoordinate, kMaxCoordinate)};
    }

    QRectF map(const Rect &r) const
    {
        return QRectF(map(Point{r.left, r.top}), map(Point{r.right, r.bottom})).normalized();
    }

    QPolygonF map(const std::vector<Point> &points) const
    {
        QPolygonF polygon;
        polygon.reserve(qsizetype(points.size()));
        for (Point p : points) {
            polygon << map(p);
        }
        return polygon;
    }

    // The device pixels a logical rectangle covers, right and bottom
    // exclusive.
    QRect pixels(const Rect &r) const
    {
        const QRectF box = map(r);
        const QPoint from(int(std::lround(box.left())), int(std::lround(box.top())));
        const QPoint to(int(std::lround(box.right())), int(std::lround(box.bottom())));
        return QRect(from, to - QPoint(1, 1));
    }

    QRegion map(const Region &region) const
    {
        QRegion covered;
        for (const Rect &r : region.rects) {
            covered += pixels(r);
        }
        return covered;
    }

    double penWidth() const { return devicePenWidth(state_.pen, state_.mapping.scaleX()); }

    // A pattern brush tiles its bitmap, a monochrome one in the text and
    // background colours of the moment. The last one made is kept: a file
    // fills many shapes with one pattern.
    QBrush brushFor(const Brush &brush, RasterOp op) const
    {
        if (brush.style != BrushStyle::Pattern || !brush.pattern || brush.pattern->pixels.empty()) {
            return qtBrush(brush, op);
        }
        const Color zero = brush.monochrome ? state_.text.color : Color{};
        const Color one = brush.monochrome ? state_.text.backgroundColor : Color{};
        PatternBrush &kept = pattern_;
        const auto same = [](Color a, Color b) {
            return a.red == b.red && a.green == b.green && a.blue == b.blue;
        };
        if (kept.pattern != brush.pattern.get() || kept.monochrome != brush.monochrome ||
            !same(kept.zero, zero) || !same(kept.one, one)) {
            kept = PatternBrush{brush.pattern.get(), brush.monochrome, zero, one,
                                QBrush(brush.monochrome ? colored(*brush.pattern, zero, one)
                                                        : imageOf(*brush.pattern))};
        }
        return kept.brush;
    }

    // False when nothing the shape could draw would show.
    bool prepare(const QRectF &box)
    {
        if (state_.rasterOp == RasterOp::Nop) {
            return false;
        }
        const double half = penWidth() / 2 + 1;
        if (!box.adjusted(-half, -half, half, half).intersects(target_)) {
            return false;
        }
        applyClip();
        painter_.setCompositionMode(compositionFor(state_.rasterOp));
        painter_.setPen(qtPen(state_.pen, state_.mapping.scaleX(), state_.rasterOp));
        painter_.setBrush(brushFor(state_.brush, state_.rasterOp));
        painter_.setBackgroundMode(state_.text.backgroundTransparent ? Qt::TransparentMode
                                                                     : Qt::OpaqueMode);
        painter_.setBackground(toQColor(state_.text.backgroundColor));
        return true;
    }

    void applyClip()
    {
        if (!clipDirty_) {
            return;
        }
        clipDirty_ = false;
        if (outerClip_) {
            painter_.setClipRegion(*outerClip_);
            painter_.setClipRect(target_, Qt::IntersectClip);
        } else {
            painter_.setClipRect(target_);
        }
        if (state_.clip) {
            painter_.setClipRegion(*state_.clip, Qt::IntersectClip);
        }
    }

    QRegion currentClip() const
    {
        return state_.clip ? *state_.clip : QRegion(target_.toAlignedRect());
    }

    void setClip(std::optional<QRegion> clip)
    {
        state_.clip = std::move(clip);
        clipDirty_ = true;
    }

    Qt::FillRule fillRule() const
    {
        return state_.fillRule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
    }

    // Draws a closed outline with the pen and brush, cut to the target
    // first when it spans far more than the target.
    void drawClosed(QPainterPath path)
    {
        path.setFillRule(fillRule());
        const QRectF box = path.controlPointRect();
        if (!prepare(box)) {
            return;
        }
        const double width = penWidth();
        paintPasses([&] {
            if (!needsBounding(box.adjusted(-width, -width, width, width), target_)) {
                painter_.drawPath(path);
                return;
            }
            const QRectF keep = target_.adjusted(-2, -2, 2, 2);
            if (painter_.brush().style() != Qt::NoBrush) {
                painter_.fillPath(clipPath(path, keep), painter_.brush());
            }
            strokeBounded(path, width, true);
        });
    }

    // Runs `draw` with what prepare() set. An operation that reads what lies
    // below first lays white paper under exactly the pixels it will touch:
    // unpainted pixels are transparent, Qt's raster operations are exact on
    // opaque ones only, and what a file combines with is what its author saw
    // on a white page. Both passes are aliased, as raster operations are.
    template <typename Draw> void paintPasses(Draw draw)
    {
        if (!readsDestination(state_.rasterOp)) {
            draw();
            return;
        }
        const QPen pen = painter_.pen();
        const QBrush brush = painter_.brush();
        const QBrush background = painter_.background();
        QPen paperPen = pen;
        paperPen.setColor(Qt::white);
        QBrush paperBrush = brush;
        paperBrush.setColor(Qt::white);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter_.setPen(paperPen);
        painter_.setBrush(paperBrush);
        painter_.setBackground(Qt::white);
        draw();
        painter_.setCompositionMode(compositionFor(state_.rasterOp));
        painter_.setPen(pen);
        painter_.setBrush(brush);
        painter_.setBackground(background);
        draw();
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }

    // A stroke of a far-reaching outline: only what lies near the target
    // is stroked, and a pen as wide as the target is filled as its outline.
    void strokeBounded(const QPainterPath &path, double width, bool closed)
    {
        if (painter_.pen().style() == Qt::NoPen) {
            return;
        }
        const double reach = width / 2 + 2;
        const QRectF keep = target_.adjusted(-reach, -reach, reach, reach);
        std::vector<QPolygonF> pieces;
        for (const QPolygonF &polygon : path.toSubpathPolygons()) {
            if (closed) {
                pieces.push_back(clipPolygon(polygon, keep));
            } else {
                for (QPolygonF &piece : clipPolyline(polygon, keep)) {
                    pieces.push_back(std::move(piece));
                }
            }
        }
        QPainterPath cut;
        for (const QPolygonF &piece : pieces) {
            if (piece.size() < 2) {
                continue;
            }
            cut.addPolygon(piece);
            if (closed) {
                cut.closeSubpath();
            }
        }
        if (width <= std::max(target_.width(), target_.height())) {
            painter_.strokePath(cut, painter_.pen());
            return;
        }
        QPainterPathStroker stroker(painter_.pen());
        QPainterPath outline = stroker.createStroke(cut);
        outline.setFillRule(Qt::WindingFill);
        painter_.fillPath(clipPath(outline, target_.adjusted(-2, -2, 2, 2)),
                          painter_.pen().brush());
    }

    void drawOpen(const QPainterPath &path)
    {
        const QRectF box = path.controlPointRect();
        if (!prepare(box)) {
            return;
        }
        const double width = penWidth();
        paintPasses([&] {
            if (!needsBounding(box.adjusted(-width, -width, width, width), target_)) {
                painter_.strokePath(path, painter_.pen());
                return;
            }
            strokeBounded(path, width, false);
        });
    }

    // An ellipse's path, flattened near the target when it is too large to
    // hand to QPainter whole.
    QPainterPath ellipsePath(const QRectF &rect, double start, double sweep) const
    {
        QPainterPath path;
        if (!needsBounding(rect, target_)) {
            path.arcMoveTo(rect, start * 180 / std::numbers::pi);
            path.arcTo(rect, start * 180 / std::numbers::pi, sweep * 180 / std::numbers::pi);
            return path;
        }
        QPolygonF points;
        appendEllipseArc(points, rect, start, sweep, target_.adjusted(-4, -4, 4, 4));
        path.addPolygon(points);
        return path;
    }

    // Inside-frame pens draw within the shape's box.
    QRectF framed(const QRectF &box) const
    {
        if (state_.pen.style != LineStyle::InsideFrame) {
            return box;
        }
        const double half = std::min({penWidth() / 2, box.width() / 2, box.height() / 2});
        return box.adjusted(half, half, -half, -half);
    }

    void apply(const SetWindowOrg &c) { state_.mapping.setWindowOrg(c.origin); }
    void apply(const SetWindowExt &c) { state_.mapping.setWindowExt(c.extent); }
    void apply(const SetViewportOrg &c) { state_.mapping.setViewportOrg(c.origin); }
    void apply(const SetViewportExt &c) { state_.mapping.setViewportExt(c.extent); }
    void apply(const OffsetWindowOrg &c) { state_.mapping.offsetWindowOrg(c.by); }
    void apply(const OffsetViewportOrg &c) { state_.mapping.offsetViewportOrg(c.by); }
    void apply(const ScaleWindowExt &c) { state_.mapping.scaleWindowExt(c.scale); }
    void apply(const ScaleViewportExt &c) { state_.mapping.scaleViewportExt(c.scale); }
    void apply(const SetMapMode &c) { state_.mapping.setMode(c.mode); }
    void apply(const SetBkTransparent &c) { state_.text.backgroundTransparent = c.transparent; }
    void apply(const SetBkColor &c) { state_.text.backgroundColor = c.color; }
    void apply(const SetFillRule &c) { state_.fillRule = c.rule; }
    void apply(const SetRasterOp &c) { state_.rasterOp = c.op; }
    void apply(const SetStretchMode &c) { state_.stretchMode = c.mode; }
    void apply(const SelectPen &c) { state_.pen = c.pen; }
    void apply(const SelectBrush &c) { state_.brush = c.brush; }
    void apply(const SelectFont &c) { state_.text.font = c.font; }
    void apply(const SetTextColor &c) { state_.text.color = c.color; }
    void apply(const SetTextAlign &c) { state_.text.align = c.flags; }
    void apply(const SetTextCharExtra &c) { state_.text.charExtra = c.extra; }
    void apply(const MoveTo &c) { state_.position = c.to; }
    void apply(const SaveState &) { saved_.push_back(state_); }
    void apply(const RestoreState &c)
    {
        state_ = saved_[saved_.size() - std::size_t(c.pops)];
        saved_.erase(saved_.end() - c.pops, saved_.end());
        clipDirty_ = true;
    }

    void apply(const IntersectClipRect &c) { setClip(currentClip().intersected(pixels(c.rect))); }
    void apply(const ExcludeClipRect &c) { setClip(currentClip().subtracted(pixels(c.rect))); }
    void apply(const SelectClipRegion &c)
    {
        setClip(c.region ? std::optional(map(*c.region)) : std::nullopt);
    }
    void apply(const OffsetClipRegion &c)
    {
        if (!state_.clip) {
            return;
        }
        const QPoint by(int(std::lround(c.by.x * state_.mapping.scaleX())),
                        int(std::lround(c.by.y * state_.mapping.scaleY())));
        setClip(state_.clip->translated(by));
    }

    void apply(const LineTo &c)
    {
        QPainterPath path(map(state_.position));
        path.lineTo(map(c.to));
        drawOpen(path);
        state_.position = c.to;
    }

    void apply(const Polyline &c)
    {
        QPainterPath path;
        path.addPolygon(map(c.points));
        drawOpen(path);
    }

    void apply(const Polygon &c)
    {
        QPainterPath path;
        path.addPolygon(map(c.points));
        path.closeSubpath();
        drawClosed(path);
    }

    void apply(const PolyPolygon &c)
    {
        QPainterPath path;
        for (const auto &points : c.polygons) {
            path.addPolygon(map(points));
            path.closeSubpath();
        }
        drawClosed(path);
    }

    void apply(const RectangleShape &c)
    {
        QPainterPath path;
        path.addRect(framed(map(c.rect)));
        drawClosed(path);
    }

    void apply(const RoundRectShape &c)
    {
        const QRectF rect = framed(map(c.rect));
        const double rx =
            std::min(std::abs(c.cornerWidth * state_.mapping.scaleX()) / 2, rect.width() / 2);
        const double ry =
            std::min(std::abs(c.cornerHeight * state_.mapping.scaleY()) / 2, rect.height() / 2);
        QPainterPath path;
        if (needsBounding(rect, target_)) {
            // Four quarter ellipses, flattened near the target.
            constexpr double q = std::numbers::pi / 2;
            QPolygonF points;
            const QRectF corner(0, 0, 2 * rx, 2 * ry);
            const QRectF keep = target_.adjusted(-4, -4, 4, 4);
            appendEllipseArc(points, corner.translated(rect.right() - 2 * rx, rect.top()), 0, q,
                             keep);
            appendEllipseArc(points, corner.translated(rect.topLeft()), q, q, keep);
            appendEllipseArc(points, corner.translated(rect.left(), rect.bottom() - 2 * ry), 2 * q,
                             q, keep);
            appendEllipseArc(points,
                             corner.translated(rect.right() - 2 * rx, rect.bottom() - 2 * ry),
                             3 * q, q, keep);
            path.addPolygon(points);
        } else {
            path.addRoundedRect(rect, rx, ry);
        }
        path.closeSubpath();
        drawClosed(path);
    }

    void apply(const EllipseShape &c)
    {
        QPainterPath path = ellipsePath(framed(map(c.rect)), 0, 2 * std::numbers::pi);
        path.closeSubpath();
        drawClosed(path);
    }

    // The parametric angle (radians) of the point where the ray from the
    // centre through `p` meets the ellipse: Qt's arc angles are parametric.
    static double parametricAngle(const QRectF &rect, QPointF p)
    {
        const QPointF d = p - rect.center();
        return std::atan2(-d.y() * rect.width(), d.x() * rect.height());
    }

    void apply(const ArcShape &c)
    {
        const QRectF rect = map(c.rect);
        const double start = parametricAngle(rect, map(c.start));
        double sweep = parametricAngle(rect, map(c.end)) - start;
        while (sweep <= 0.0) {
            sweep += 2 * std::numbers::pi;
        }
        QPainterPath path = ellipsePath(rect, start, sweep);
        if (c.kind == ArcKind::Arc) {
            drawOpen(path);
            return;
        }
        if (c.kind == ArcKind::Pie) {
            path.lineTo(rect.center());
        }
        path.closeSubpath();
        drawClosed(path);
    }

    // Paints whole device pixels, as the area records do.
    void fillArea(const QRegion &area, const QBrush &brush, QPainter::CompositionMode mode)
    {
        const QRegion shown = area.intersected(target_.toAlignedRect());
        if (shown.isEmpty() || brush.style() == Qt::NoBrush) {
            return;
        }
        applyClip();
        painter_.setRenderHint(QPainter::Antialiasing, false);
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
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }

    void apply(const FillRegion &c)
    {
        fillArea(map(c.region), brushFor(c.brush, RasterOp::CopyPen),
                 QPainter::CompositionMode_SourceOver);
    }
    void apply(const PaintRegion &c)
    {
        fillArea(map(c.region), brushFor(state_.brush, state_.rasterOp),
                 compositionFor(state_.rasterOp));
    }
    void apply(const InvertRegion &c)
    {
        fillArea(map(c.region), QBrush(Qt::white), QPainter::CompositionMode_Difference);
    }
    void apply(const FrameRegion &c)
    {
        // The pixels of the region within the frame's width and height of
        // its edge: the region less its erosion.
        const QRegion region = map(c.region);
        const int w = std::max(1, int(std::lround(std::abs(c.width * state_.mapping.scaleX()))));
        const int h = std::max(1, int(std::lround(std::abs(c.height * state_.mapping.scaleY()))));
        const QRegion inner = region.intersected(region.translated(w, 0))
                                  .intersected(region.translated(-w, 0))
                                  .intersected(region.translated(0, h))
                                  .intersected(region.translated(0, -h));
        fillArea(region.subtracted(inner), brushFor(c.brush, RasterOp::CopyPen),
                 QPainter::CompositionMode_SourceOver);
    }

    // The device pixels of a logical rectangle, on the painter's device.
    QRect devicePixels(const QRectF &rect) const
    {
        return painter_.deviceTransform().mapRect(rect).toAlignedRect();
    }

    // A layer of the device pixels `area`, drawn on as the painter would.
    QImage layerFor(const QRect &area, const std::function<void(QPainter &)> &draw) const
    {
        QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.setTransform(painter_.deviceTransform() *
                             QTransform::fromTranslate(-area.x(), -area.y()));
        draw(painter);
        return layer;
    }

    QImage patternLayer(const QRect &area, const QRectF &rect) const
    {
        const QBrush brush = brushFor(state_.brush, RasterOp::CopyPen);
        return layerFor(area, [&](QPainter &painter) { painter.fillRect(rect, brush); });
    }

    // The raster operations that need neither the source nor, but for the
    // brush, what lies below; false for the rest.
    bool fillByRop(const QRegion &area, std::uint8_t rop)
    {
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

    // Any other operation by the brush alone, on the pixels of `rect`.
    void combineArea(const QRectF &rect, std::uint8_t rop)
    {
        const QRegion area = QRegion(rect.toAlignedRect()).intersected(target_.toAlignedRect());
        if (area.isEmpty()) {
            return;
        }
        applyClip();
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
            fillArea(area, brushFor(state_.brush, RasterOp::CopyPen),
                     rop == rop3::PatInvert ? QPainter::CompositionMode_Difference
                                            : QPainter::CompositionMode_SourceOver);
        }
    }

    void apply(const PatBlt &c)
    {
        const QRect area = pixels(c.rect);
        if (!fillByRop(QRegion(area), c.rop)) {
            combineArea(QRectF(area), c.rop);
        }
    }

    struct SourcePart {
        QImage image;
        QRectF rect; // within `image`
    };

    // The bitmap's source part, in the colours it draws in and shrunk to
    // `size` device pixels as the stretch mode says. A part reaching past
    // the bitmap is left to the painter as it lies, never copied: its
    // size is the file's to choose.
    SourcePart sourcePart(const DrawBitmap &c, QSize size) const
    {
        const DecodedBitmap &bitmap = *c.bitmap;
        const QImage whole = c.monochrome
                                 ? colored(bitmap, state_.text.color, state_.text.backgroundColor)
                                 : imageOf(bitmap);
        QRect source(c.source.left, c.source.top, c.source.right, c.source.bottom);
        if (source.width() <= 0 || source.height() <= 0) {
            source = whole.rect();
        }
        if (!whole.rect().contains(source)) {
            return {whole, QRectF(source)};
        }
        const QImage image =
            shrunk(source == whole.rect() ? whole : whole.copy(source), size, state_.stretchMode);
        return {image, QRectF(image.rect())};
    }

    // Draws the bitmap onto its destination, mirrored where the
    // destination's extent is negative.
    void drawSource(QPainter &painter, const DrawBitmap &c, const SourcePart &part) const
    {
        const DevicePoint a = state_.mapping.map(c.dest.left, c.dest.top);
        const DevicePoint b = state_.mapping.map(c.dest.right, c.dest.bottom);
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              state_.stretchMode == StretchMode::Halftone);
        painter.translate(a.x, a.y);
        painter.scale(b.x < a.x ? -1 : 1, b.y < a.y ? -1 : 1);
        painter.drawImage(QRectF(0, 0, std::abs(b.x - a.x), std::abs(b.y - a.y)), part.image,
                          part.rect);
    }

    void apply(const DrawBitmap &c)
    {
        const QRectF dest = map(c.dest);
        if (!dest.intersects(target_)) {
            return;
        }
        if (!c.bitmap || !rop3::usesSource(c.rop)) {
            if (!fillByRop(QRegion(pixels(c.dest)), c.rop)) {
                combineArea(QRectF(pixels(c.dest)), c.rop);
            }
            return;
        }
        if (c.bitmap->pixels.empty()) {
            return;
        }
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
            const QImage source = layerFor(shown, [&](QPainter &painter) {
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                drawSource(painter, c, part);
            });
            const QImage pattern = rop3::usesPattern(c.rop) ? patternLayer(shown, dest) : QImage();
            if (combineOnImage(painter_, shown, source, pattern, c.rop)) {
                return;
            }
        }
        painter_.save();
        // A copy; on a device that is not an image, the common operations
        // by the nearest composition.
        painter_.setCompositionMode(c.rop == rop3::SrcAnd     ? QPainter::CompositionMode_Multiply
                                    : c.rop == rop3::SrcPaint ? QPainter::CompositionMode_Screen
                                    : c.rop == rop3::SrcInvert
                                        ? QPainter::CompositionMode_Difference
                                        : QPainter::CompositionMode_SourceOver);
        drawSource(painter_, c, part);
        painter_.restore();
    }

    void apply(const SetPixel &c)
    {
        const QPointF at = map(c.at);
        const QRegion pixel(int(std::floor(at.x())), int(std::floor(at.y())), 1, 1);
        fillArea(pixel, QBrush(toQColor(c.color)), QPainter::CompositionMode_SourceOver);
    }

    // Floods the device's own pixels from the seed with the brush, copied
    // whatever the raster operation. Needs a device that can be read back
    // (readableImage()); on any other the fill is skipped.
    void apply(const FloodFill &c)
    {
        const QImage *image = readableImage(painter_);
        const QBrush brush = qtBrush(state_.brush, RasterOp::CopyPen);
        if (image == nullptr || brush.style() == Qt::NoBrush) {
            return;
        }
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
            fill.fill(state_.text.backgroundTransparent ? QColor(Qt::transparent)
                                                        : toQColor(state_.text.backgroundColor));
            QPainter filler(&fill);
            filler.setBrushOrigin(-area->box.topLeft());
            filler.fillRect(fill.rect(), brush);
        }
        const int width = fill.width();
        for (int y = 0; y < fill.height(); ++y) {
            auto *pixels = reinterpret_cast<QRgb *>(fill.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (!area->reached[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                    pixels[x] = 0;
                }
            }
        }
        applyClip();
        painter_.save();
        const qreal ratio = painter_.device()->devicePixelRatio();
        painter_.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.drawImage(area->box.topLeft(), fill);
        painter_.restore();
    }

    void apply(const TextShape &c)
    {
        const bool updateCp = (state_.text.align & align::UpdateCp) != 0;
        const QPointF reference = map(updateCp ? state_.position : c.at);
        applyClip();
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const double advance =
            drawText(painter_, c, state_.text, state_.mapping, reference, target_, fonts_);
        if (updateCp && state_.mapping.scaleX() != 0) {
            const double logical = state_.position.x + advance / state_.mapping.scaleX();
            state_.position.x = static_cast<std::int16_t>(std::clamp(logical, -32768.0, 32767.0));
        }
    }

    QPainter &painter_;
    QRectF target_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    std::optional<QRegion> outerClip_; // the painter's own, kept as it was
    TextFonts fonts_;
    struct PatternBrush {
        const DecodedBitmap *pattern = nullptr;
        bool monochrome = false;
        Color zero;
        Color one;
        QBrush brush;
    };
    mutable PatternBrush pattern_;
    bool clipDirty_ = true;
};

} // namespace

void play(const Document &document, QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Player(document, painter, target).run(document);
    painter.restore();
}

} // namespace nubario::platform::wmf
