// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_bounded_shapes.h"

#include "picture/wmf_play_limits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nubario::platform::wmf {
namespace {

// Cuts arcs, polygons, lines and paths down to what lies in or near a box. Arcs are flattened by
// halving coarse pieces until they are fine enough or away from the box. Polygons pass through
// four one-sided cuts, one for each side of the box, and paths are cut as polygons, subpath by
// subpath. Open lines are cut segment by segment instead, since they may fall into several pieces.
constexpr double kTolerance = 0.25; // device pixels of flattening error
constexpr int kCoarseSegments = 64; // of a whole turn, before refining
constexpr int kMaxDepth = 40;       // halvings of one coarse segment

// The sine is subtracted because y grows downwards, so a quarter turn gives the top of the
// ellipse.
QPointF onEllipse(const QRectF &rect, double t)
{
    return {rect.center().x() + rect.width() / 2 * std::cos(t),
            rect.center().y() - rect.height() / 2 * std::sin(t)};
}

// Appends the points after `t0` up to `t1` of the arc piece.
void refine(QPolygonF &out, const QRectF &rect, double t0, double t1, const QRectF &keep, int depth)
{
    const QPointF a = onEllipse(rect, t0);
    const QPointF b = onEllipse(rect, t1);
    const double radius = std::max(rect.width(), rect.height()) / 2;
    // How far the arc bulges from its chord; the piece lies within the
    // chord's box grown by it.
    const double sagitta = radius * (1 - std::cos((t1 - t0) / 2));
    const QRectF hull = QRectF(a, b).normalized().adjusted(-sagitta, -sagitta, sagitta, sagitta);
    if (depth < kMaxDepth && sagitta > kTolerance && hull.intersects(keep)) {
        const double mid = (t0 + t1) / 2;
        refine(out, rect, t0, mid, keep, depth + 1);
        refine(out, rect, mid, t1, keep, depth + 1);
        return;
    }
    // Only the end point is added; the start is already there from the piece before or from
    // appendEllipseArc.
    out << b;
}

template <typename Inside, typename Cross>
QPolygonF clipEdge(const QPolygonF &in, Inside inside, Cross cross)
{
    QPolygonF out;
    if (in.isEmpty()) {
        return out;
    }
    // Starting from the last point makes the closing edge count as an edge like the others.
    QPointF previous = in.last();
    for (const QPointF &current : in) {
        if (inside(current)) {
            // The crossing is computed only when the two points lie on opposite sides, so the
            // division in atX and atY never has a zero divisor.
            if (!inside(previous)) {
                out << cross(previous, current);
            }
            out << current;
        } else if (inside(previous)) {
            out << cross(previous, current);
        }
        previous = current;
    }
    return out;
}

QPointF atX(QPointF a, QPointF b, double x)
{
    return {x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())};
}

QPointF atY(QPointF a, QPointF b, double y)
{
    return {a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y};
}

} // namespace

bool needsBounding(const QRectF &box, const QRectF &target)
{
    // The floor of 64 keeps the margin from shrinking to nothing for a tiny target.
    const double margin =
        playLimits::kBoundingFactor * std::max({target.width(), target.height(), 64.0});
    return !target.adjusted(-margin, -margin, margin, margin).contains(box);
}

void appendEllipseArc(QPolygonF &out, const QRectF &rect, double start, double sweep,
                      const QRectF &keep)
{
    out << onEllipse(rect, start);
    // A quarter turn gets 16 pieces. The sign of the sweep is ignored for the count, and a zero
    // sweep still gets one piece.
    const int pieces =
        std::max(1, int(std::ceil(std::abs(sweep) / (2 * std::numbers::pi) * kCoarseSegments)));
    for (int i = 0; i < pieces; ++i) {
        refine(out, rect, start + sweep * i / pieces, start + sweep * (i + 1) / pieces, keep, 0);
    }
}

QPolygonF clipPolygon(const QPolygonF &polygon, const QRectF &box)
{
    // Each cut works on the result of the one before, which is how corners of the box enter the
    // outline when the polygon surrounds them.
    QPolygonF out = clipEdge(
        polygon, [&](QPointF p) { return p.x() >= box.left(); },
        [&](QPointF a, QPointF b) { return atX(a, b, box.left()); });
    out = clipEdge(
        out, [&](QPointF p) { return p.x() <= box.right(); },
        [&](QPointF a, QPointF b) { return atX(a, b, box.right()); });
    out = clipEdge(
        out, [&](QPointF p) { return p.y() >= box.top(); },
        [&](QPointF a, QPointF b) { return atY(a, b, box.top()); });
    return clipEdge(
        out, [&](QPointF p) { return p.y() <= box.bottom(); },
        [&](QPointF a, QPointF b) { return atY(a, b, box.bottom()); });
}

std::vector<QPolygonF> clipPolyline(const QPolygonF &line, const QRectF &box)
{
    std::vector<QPolygonF> pieces;
    QPolygonF piece;
    for (qsizetype i = 1; i < line.size(); ++i) {
        // Liang-Barsky on one segment.
        const QPointF a = line[i - 1];
        const QPointF d = line[i] - a;
        double t0 = 0;
        double t1 = 1;
        // A point at `t` is inside a side while p * t <= q. From (-10, 5) to (30, 5) with a box 20
        // wide and 10 high at the origin, the left side gives 10/40, raising t0 to 0.25, and the
        // right side 30/40, lowering t1 to 0.75: x runs from 0 to 20.
        const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
        const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                             box.bottom() - a.y()};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            // The segment runs parallel to this side, so it is either wholly within it or wholly
            // out, and dividing is avoided.
            if (p[k] == 0) {
                visible = q[k] >= 0;
            } else if (const double t = q[k] / p[k]; p[k] < 0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
        if (!visible || t0 > t1) {
            if (piece.size() > 1) {
                pieces.push_back(piece);
            }
            piece.clear();
            continue;
        }
        const QPointF from = a + d * t0;
        // A start past t0 = 0 means the line has just entered the box, so a new piece begins.
        // Otherwise the segment carries on from the last point, which is not repeated.
        if (piece.isEmpty() || t0 > 0) {
            if (piece.size() > 1) {
                pieces.push_back(piece);
            }
            piece = QPolygonF{from};
        }
        piece << a + d * t1;
        // The line leaves the box within this segment, so the piece ends here.
        if (t1 < 1) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (piece.size() > 1) {
        pieces.push_back(piece);
    }
    return pieces;
}

QPainterPath clipPath(const QPainterPath &path, const QRectF &box)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (const QPolygonF &polygon : path.toSubpathPolygons()) {
        const QPolygonF clipped = clipPolygon(polygon, box);
        // Fewer than three points enclose no area.
        if (clipped.size() > 2) {
            out.addPolygon(clipped);
            out.closeSubpath();
        }
    }
    return out;
}

} // namespace nubario::platform::wmf
