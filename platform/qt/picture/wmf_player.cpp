// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The state, the clip, the shapes and the text.

#include "platform/qt/picture/wmf_player.h"

#include "picture/wmf_play_limits.h"
#include "platform/qt/picture/wmf_bounded_shapes.h"
#include "platform/qt/picture/wmf_pens.h"
#include "platform/qt/picture/wmf_player_device.h"
#include "platform/qt/picture/wmf_raster_ops.h"
#include "platform/qt/picture/wmf_text_painter.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nubario::platform::wmf {
namespace device {

QColor toQColor(Color color)
{
    return QColor(color.red, color.green, color.blue);
}

QImage imageOf(const DecodedBitmap &bitmap)
{
    // The image borrows the bitmap's memory, so the bitmap must outlive it and whatever shares its
    // pixels, such as a brush made from it. The stride is passed explicitly as four bytes for each
    // pixel of the width.
    return QImage(reinterpret_cast<const uchar *>(bitmap.pixels.data()), bitmap.width,
                  bitmap.height, qsizetype(bitmap.width) * 4, QImage::Format_ARGB32);
}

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
            // The mask drops alpha, so the choice rests on the colour bits alone: 0xFF000000 takes
            // `dark`, and a pixel with any colour bit set takes `light`. Both are opaque.
            row[x] = (from[x] & 0x00FFFFFFu) != 0 ? light : dark;
        }
    }
    return image;
}

QPointF Player::map(Point p) const
{
    const DevicePoint d = state_.mapping.map(p);
    // Each axis is clamped on its own, so a point far outside may change direction as seen from
    // the target. Code that needs true proportions, such as drawSource(), asks the mapping
    // directly.
    return {std::clamp(d.x, -kMaxCoordinate, kMaxCoordinate),
            std::clamp(d.y, -kMaxCoordinate, kMaxCoordinate)};
}

QRectF Player::map(const Rect &r) const
{
    // A mirrored mapping swaps left with right or top with bottom. Normalizing gives callers a
    // width and height that are never negative.
    return QRectF(map(Point{r.left, r.top}), map(Point{r.right, r.bottom})).normalized();
}

QPolygonF Player::map(const std::vector<Point> &points) const
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (Point p : points) {
        polygon << map(p);
    }
    return polygon;
}

QRect Player::pixels(const Rect &r) const
{
    // Edges are rounded, not widened, so rectangles sharing a logical edge neither overlap nor
    // leave a gap. Edges at 2.4 and 5.6 become 2 and 6 and cover pixels 2 to 5; the subtraction is
    // needed because QRect's second corner is inclusive. Edges that round to the same number give
    // an empty rectangle.
    const QRectF box = map(r);
    const QPoint from(int(std::lround(box.left())), int(std::lround(box.top())));
    const QPoint to(int(std::lround(box.right())), int(std::lround(box.bottom())));
    return QRect(from, to - QPoint(1, 1));
}

QRegion Player::map(const Region &region) const
{
    QRegion covered;
    for (const Rect &r : region.rects) {
        covered += pixels(r);
    }
    return covered;
}

QBrush Player::brushFor(const Brush &brush, RasterOp op) const
{
    if (brush.style != BrushStyle::Pattern || !brush.pattern || brush.pattern->pixels.empty()) {
        return qtBrush(brush, op);
    }
    // Only a monochrome pattern depends on the text colours. Any other uses default colours in the
    // key, so a change of text colour does not force its brush to be rebuilt.
    const Color zero = brush.monochrome ? state_.text.color : Color{};
    const Color one = brush.monochrome ? state_.text.backgroundColor : Color{};
    PatternBrush &kept = pattern_;
    const auto same = [](Color a, Color b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    };
    // The pattern is recognised by its address, not its contents, so a bitmap must stay alive and
    // unchanged while its brush is kept. A monochrome one is remade as soon as either colour
    // differs.
    if (kept.pattern != brush.pattern.get() || kept.monochrome != brush.monochrome ||
        !same(kept.zero, zero) || !same(kept.one, one)) {
        kept = PatternBrush{brush.pattern.get(), brush.monochrome, zero, one,
                            QBrush(brush.monochrome ? colored(*brush.pattern, zero, one)
                                                    : imageOf(*brush.pattern))};
    }
    return kept.brush;
}

bool Player::prepare(const QRectF &box)
{
    if (state_.rasterOp == RasterOp::Nop) {
        return false;
    }
    // The box grows by half the pen and one more pixel. The extra pixel also gives a horizontal or
    // vertical line's box some area: QRectF::intersects() is false for an empty rectangle, so a
    // hairline would otherwise be dropped.
    const double half = penWidth() / 2 + 1;
    if (!box.adjusted(-half, -half, half, half).intersects(target_)) {
        return false;
    }
    applyClip();
    // Everything the shape needs is set on the painter here, since paintPasses() and the drawing
    // code read the pen and brush back from it. Callers must stop when the result is false, as the
    // painter then still holds the previous shape's settings.
    painter_.setCompositionMode(compositionFor(state_.rasterOp));
    painter_.setPen(qtPen(state_.pen, state_.mapping.scaleX(), state_.rasterOp));
    painter_.setBrush(brushFor(state_.brush, state_.rasterOp));
    painter_.setBackgroundMode(state_.text.backgroundTransparent ? Qt::TransparentMode
                                                                 : Qt::OpaqueMode);
    painter_.setBackground(toQColor(state_.text.backgroundColor));
    return true;
}

void Player::applyClip()
{
    if (!clipDirty_) {
        return;
    }
    // The order matters: the first call replaces the painter's clip and the later ones narrow it.
    // Starting with an intersection would keep the previous clip, and the area could only ever
    // shrink.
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

QRegion Player::currentClip() const
{
    // With no clip selected, intersecting or excluding starts from the whole target, widened
    // outwards to full pixels.
    return state_.clip ? *state_.clip : QRegion(target_.toAlignedRect());
}

void Player::setClip(std::optional<QRegion> clip)
{
    state_.clip = std::move(clip);
    clipDirty_ = true;
}

Qt::FillRule Player::fillRule() const
{
    return state_.fillRule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
}

void Player::drawClosed(QPainterPath path)
{
    path.setFillRule(fillRule());
    const QRectF box = path.controlPointRect();
    if (!prepare(box)) {
        return;
    }
    // The test uses the box widened by the full pen width, so a wide stroke counts towards the
    // shape's extent as well as its outline.
    const double width = penWidth();
    paintPasses([&] {
        if (!needsBounding(box.adjusted(-width, -width, width, width), target_)) {
            painter_.drawPath(path);
            return;
        }
        // Fill and stroke part ways here. A cut fill has new edges along the cut, which the pen
        // must not follow, so strokeBounded() starts again from the uncut path. The margin of 2
        // pixels keeps the cut itself out of sight.
        const QRectF keep = target_.adjusted(-2, -2, 2, 2);
        if (painter_.brush().style() != Qt::NoBrush) {
            painter_.fillPath(clipPath(path, keep), painter_.brush());
        }
        strokeBounded(path, width, true);
    });
}

template <typename Draw> void Player::paintPasses(Draw draw)
{
    if (!readsDestination(state_.rasterOp)) {
        draw();
        return;
    }
    // The pen, brush and background are saved because `draw` reads them from the painter, and the
    // first pass swaps in white ones. `draw` runs twice and must cover the same pixels both times,
    // so it must not change any state itself.
    const QPen pen = painter_.pen();
    const QBrush brush = painter_.brush();
    const QBrush background = painter_.background();
    QPen paperPen = pen;
    paperPen.setColor(Qt::white);
    QBrush paperBrush = brush;
    paperBrush.setColor(Qt::white);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Destination-over leaves opaque pixels alone and fills only what is transparent. A white
    // XorPen over an unpainted pixel thus finds 255 below it, and 255 xor 255 gives 0, black.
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

void Player::strokeBounded(const QPainterPath &path, double width, bool closed)
{
    if (painter_.pen().style() == Qt::NoPen) {
        return;
    }
    // Half the pen plus 2 pixels keeps each segment whose stroke could touch the target: a pen of
    // 20 gives a reach of 12. A closed polygon gains edges along this border when cut, and they
    // lie too far out for their stroke to show.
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
    if (width <= playLimits::kWidePenFactor * std::max(target_.width(), target_.height())) {
        painter_.strokePath(cut, painter_.pen());
        return;
    }
    // For a pen this wide the stroke is turned into an outline, cut to the target and filled.
    // Winding fill is needed because a stroke's outline overlaps itself, and the odd-even rule
    // would leave holes there.
    QPainterPathStroker stroker(painter_.pen());
    QPainterPath outline = stroker.createStroke(cut);
    outline.setFillRule(Qt::WindingFill);
    painter_.fillPath(clipPath(outline, target_.adjusted(-2, -2, 2, 2)), painter_.pen().brush());
}

void Player::drawOpen(const QPainterPath &path)
{
    const QRectF box = path.controlPointRect();
    if (!prepare(box)) {
        return;
    }
    // Open paths are only stroked. The brush that prepare() sets is not used, so nothing is filled
    // between the ends of the line.
    const double width = penWidth();
    paintPasses([&] {
        if (!needsBounding(box.adjusted(-width, -width, width, width), target_)) {
            painter_.strokePath(path, painter_.pen());
            return;
        }
        strokeBounded(path, width, false);
    });
}

QPainterPath Player::ellipsePath(const QRectF &rect, double start, double sweep) const
{
    QPainterPath path;
    if (!needsBounding(rect, target_)) {
        // Angles arrive in radians and Qt takes degrees. Both branches leave the path's current
        // point at the end of the arc, from where the caller can draw to the centre or close the
        // path.
        path.arcMoveTo(rect, start * 180 / std::numbers::pi);
        path.arcTo(rect, start * 180 / std::numbers::pi, sweep * 180 / std::numbers::pi);
        return path;
    }
    QPolygonF points;
    appendEllipseArc(points, rect, start, sweep, target_.adjusted(-4, -4, 4, 4));
    path.addPolygon(points);
    return path;
}

QRectF Player::framed(const QRectF &box) const
{
    if (state_.pen.style != LineStyle::InsideFrame) {
        return box;
    }
    // The inset stops at half the box, so a thick pen cannot turn the box inside out. A pen of 10
    // on a box 6 wide and 20 high insets by 3, leaving a width of 0.
    const double half = std::min({penWidth() / 2, box.width() / 2, box.height() / 2});
    return box.adjusted(half, half, -half, -half);
}

void Player::apply(const RestoreState &c)
{
    // `pops` must lie between 1 and the number of saved states. With three saved and `pops` at 2,
    // the state at index 1 comes back and the last two entries go, leaving one. The copy has to
    // come before the erase. The clip is marked dirty by hand because this replaces it without
    // setClip().
    state_ = saved_[saved_.size() - std::size_t(c.pops)];
    saved_.erase(saved_.end() - c.pops, saved_.end());
    clipDirty_ = true;
}

void Player::apply(const SelectClipRegion &c)
{
    // The region is turned into device pixels now, so later mapping changes do not move the clip.
    // No region means no clip, which is the whole target.
    setClip(c.region ? std::optional(map(*c.region)) : std::nullopt);
}

void Player::apply(const OffsetClipRegion &c)
{
    if (!state_.clip) {
        return;
    }
    // An offset is a distance, so only the scale applies and not the origins; map() would add
    // those as well.
    const QPoint by(int(std::lround(c.by.x * state_.mapping.scaleX())),
                    int(std::lround(c.by.y * state_.mapping.scaleY())));
    setClip(state_.clip->translated(by));
}

void Player::apply(const LineTo &c)
{
    QPainterPath path(map(state_.position));
    path.lineTo(map(c.to));
    drawOpen(path);
    // The position moves even when drawOpen() found nothing to show. It stays in logical units, so
    // the next line starts where the mapping of that moment puts it.
    state_.position = c.to;
}

void Player::apply(const Polyline &c)
{
    QPainterPath path;
    path.addPolygon(map(c.points));
    drawOpen(path);
}

void Player::apply(const Polygon &c)
{
    QPainterPath path;
    path.addPolygon(map(c.points));
    path.closeSubpath();
    drawClosed(path);
}

void Player::apply(const PolyPolygon &c)
{
    QPainterPath path;
    // All polygons go into one path and are filled together, so that the fill rule can make one
    // polygon a hole in another. Drawing them one by one would paint over such holes.
    for (const auto &points : c.polygons) {
        path.addPolygon(map(points));
        path.closeSubpath();
    }
    drawClosed(path);
}

void Player::apply(const RectangleShape &c)
{
    QPainterPath path;
    path.addRect(framed(map(c.rect)));
    drawClosed(path);
}

void Player::apply(const RoundRectShape &c)
{
    const QRectF rect = framed(map(c.rect));
    // The corner size is the full width of the corner's ellipse, so it is halved, then capped at
    // half the rectangle. A corner of 40 at a scale of 0.5 gives a radius of 10, or 6 on a
    // rectangle 12 wide.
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
        // The arcs run counterclockwise from the right: top right, top left, bottom left, bottom
        // right. The straight sides come from joining the end of one arc to the start of the next,
        // so this order must hold.
        appendEllipseArc(points, corner.translated(rect.right() - 2 * rx, rect.top()), 0, q, keep);
        appendEllipseArc(points, corner.translated(rect.topLeft()), q, q, keep);
        appendEllipseArc(points, corner.translated(rect.left(), rect.bottom() - 2 * ry), 2 * q, q,
                         keep);
        appendEllipseArc(points, corner.translated(rect.right() - 2 * rx, rect.bottom() - 2 * ry),
                         3 * q, q, keep);
        path.addPolygon(points);
    } else {
        path.addRoundedRect(rect, rx, ry);
    }
    path.closeSubpath();
    drawClosed(path);
}

void Player::apply(const EllipseShape &c)
{
    QPainterPath path = ellipsePath(framed(map(c.rect)), 0, 2 * std::numbers::pi);
    path.closeSubpath();
    drawClosed(path);
}

double Player::parametricAngle(const QRectF &rect, QPointF p)
{
    const QPointF d = p - rect.center();
    // Scaling each offset by the other dimension turns the ellipse into a circle without dividing,
    // so a flat rectangle is no special case. The minus is there because y grows downwards while
    // Qt's angles run counterclockwise. In a 200 by 100 rectangle, an offset of (100, -50) gives
    // atan2(10000, 10000), or 45 degrees.
    return std::atan2(-d.y() * rect.width(), d.x() * rect.height());
}

void Player::apply(const ArcShape &c)
{
    const QRectF rect = map(c.rect);
    const double start = parametricAngle(rect, map(c.start));
    double sweep = parametricAngle(rect, map(c.end)) - start;
    // The sweep ends up above 0 and at most a full turn. From 90 to 0 degrees it is -90, which
    // becomes 270; equal start and end points give the whole ellipse.
    while (sweep <= 0.0) {
        sweep += 2 * std::numbers::pi;
    }
    QPainterPath path = ellipsePath(rect, start, sweep);
    if (c.kind == ArcKind::Arc) {
        drawOpen(path);
        return;
    }
    // A pie goes through the centre before closing. Any other closed kind joins the arc's two ends
    // directly.
    if (c.kind == ArcKind::Pie) {
        path.lineTo(rect.center());
    }
    path.closeSubpath();
    drawClosed(path);
}

void Player::apply(const TextShape &c)
{
    const bool updateCp = (state_.text.align & align::UpdateCp) != 0;
    const QPointF reference = map(updateCp ? state_.position : c.at);
    applyClip();
    // Text is copied whatever the raster operation, and it bypasses prepare(), so the clip has to
    // be applied here.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double advance =
        drawText(painter_, c, state_.text, state_.mapping, reference, target_, fonts_);
    // The advance is in device pixels and is divided back into logical units, which a scale of 0
    // would not allow. The clamp keeps the cast in range: 30000 plus 5000 stops at 32767.
    if (updateCp && state_.mapping.scaleX() != 0) {
        const double logical = state_.position.x + advance / state_.mapping.scaleX();
        state_.position.x = static_cast<std::int16_t>(std::clamp(logical, -32768.0, 32767.0));
    }
}

} // namespace device

void play(const Document &document, QPainter &painter, const QRectF &target)
{
    // The player changes the clip, pen, brush, hints and composition mode freely and undoes none
    // of it at the end. This save and the restore below are what give the caller its painter back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    device::Player(document, painter, target).run(document);
    painter.restore();
}

} // namespace nubario::platform::wmf
