// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_player.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace nubario::platform::wmf {
namespace {

// Device coordinates are clamped to this magnitude so that absurd scales
// cannot hand the rasteriser numbers it chokes on.
constexpr double kMaxCoordinate = 1 << 20;

struct DeviceState {
    Point windowOrigin;
    Point windowExtent;
    bool hasExtent = false;
    bool backgroundTransparent = false;
    Color backgroundColor{255, 255, 255};
    FillRule fillRule = FillRule::Alternate;
    RasterOp rasterOp = RasterOp::CopyPen;
    Pen pen;
    Brush brush;
    Point position;
};

QColor toQColor(Color color, RasterOp op)
{
    switch (op) {
    case RasterOp::Black:
        return Qt::black;
    case RasterOp::White:
        return Qt::white;
    case RasterOp::NotCopyPen:
        return QColor(255 - color.red, 255 - color.green, 255 - color.blue);
    default:
        return QColor(color.red, color.green, color.blue);
    }
}

Qt::PenStyle toQt(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    case LineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case LineStyle::Null:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle toQt(Hatch hatch)
{
    switch (hatch) {
    case Hatch::Horizontal:
        return Qt::HorPattern;
    case Hatch::Vertical:
        return Qt::VerPattern;
    case Hatch::ForwardDiagonal:
        return Qt::FDiagPattern;
    case Hatch::BackwardDiagonal:
        return Qt::BDiagPattern;
    case Hatch::Cross:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

class Player {
public:
    Player(const Document &document, QPainter &painter, const QRectF &target)
        : document_(document), painter_(painter), target_(target)
    {
    }

    void run()
    {
        for (const Command &command : document_.commands) {
            std::visit([this](const auto &c) { apply(c); }, command);
        }
    }

private:
    double scaleX() const
    {
        const double frame = state_.hasExtent
                                 ? state_.windowExtent.x
                                 : double(document_.bounds.right) - document_.bounds.left;
        return target_.width() / frame;
    }

    double scaleY() const
    {
        const double frame = state_.hasExtent
                                 ? state_.windowExtent.y
                                 : double(document_.bounds.bottom) - document_.bounds.top;
        return target_.height() / frame;
    }

    QPointF map(Point p) const
    {
        const double originX = state_.hasExtent ? state_.windowOrigin.x : document_.bounds.left;
        const double originY = state_.hasExtent ? state_.windowOrigin.y : document_.bounds.top;
        const double x = target_.left() + (p.x - originX) * scaleX();
        const double y = target_.top() + (p.y - originY) * scaleY();
        return {std::clamp(x, -kMaxCoordinate, kMaxCoordinate),
                std::clamp(y, -kMaxCoordinate, kMaxCoordinate)};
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

    // False when the raster operation leaves the target untouched.
    bool preparePainter()
    {
        if (state_.rasterOp == RasterOp::Nop) {
            return false;
        }
        const Pen &pen = state_.pen;
        QPen qpen(toQColor(pen.color, state_.rasterOp));
        qpen.setStyle(toQt(pen.style));
        // Like a device pen, never thinner than one pixel (width 0 is the cosmetic pen).
        const double width = std::min(pen.width * std::abs(scaleX()), kMaxCoordinate);
        qpen.setWidthF(width < 1.0 ? 0.0 : width);
        qpen.setCapStyle(pen.cap == LineCap::Square ? Qt::SquareCap
                         : pen.cap == LineCap::Flat ? Qt::FlatCap
                                                    : Qt::RoundCap);
        qpen.setJoinStyle(pen.join == LineJoin::Bevel   ? Qt::BevelJoin
                          : pen.join == LineJoin::Miter ? Qt::MiterJoin
                                                        : Qt::RoundJoin);
        painter_.setPen(qpen);

        const Brush &brush = state_.brush;
        const QColor color = toQColor(brush.color, state_.rasterOp);
        switch (brush.style) {
        case BrushStyle::Solid:
            painter_.setBrush(color);
            break;
        case BrushStyle::Null:
            painter_.setBrush(Qt::NoBrush);
            break;
        case BrushStyle::Hatched:
            painter_.setBrush(QBrush(color, toQt(brush.hatch)));
            break;
        }
        painter_.setBackgroundMode(state_.backgroundTransparent ? Qt::TransparentMode
                                                                : Qt::OpaqueMode);
        const Color &bk = state_.backgroundColor;
        painter_.setBackground(QColor(bk.red, bk.green, bk.blue));
        return true;
    }

    Qt::FillRule fillRule() const
    {
        return state_.fillRule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
    }

    void apply(const SetWindowOrg &c) { state_.windowOrigin = c.origin; }
    void apply(const SetWindowExt &c)
    {
        state_.windowExtent = c.extent;
        state_.hasExtent = true;
    }
    void apply(const SetBkTransparent &c) { state_.backgroundTransparent = c.transparent; }
    void apply(const SetBkColor &c) { state_.backgroundColor = c.color; }
    void apply(const SetFillRule &c) { state_.fillRule = c.rule; }
    void apply(const SetRasterOp &c) { state_.rasterOp = c.op; }
    void apply(const SelectPen &c) { state_.pen = c.pen; }
    void apply(const SelectBrush &c) { state_.brush = c.brush; }
    void apply(const MoveTo &c) { state_.position = c.to; }
    void apply(const SaveState &) { saved_.push_back(state_); }
    void apply(const RestoreState &c)
    {
        state_ = saved_[saved_.size() - std::size_t(c.pops)];
        saved_.resize(saved_.size() - std::size_t(c.pops));
    }

    void apply(const LineTo &c)
    {
        if (preparePainter()) {
            painter_.drawLine(map(state_.position), map(c.to));
        }
        state_.position = c.to;
    }

    void apply(const Polyline &c)
    {
        if (preparePainter()) {
            painter_.drawPolyline(map(c.points));
        }
    }

    void apply(const Polygon &c)
    {
        if (preparePainter()) {
            painter_.drawPolygon(map(c.points), fillRule());
        }
    }

    void apply(const PolyPolygon &c)
    {
        if (!preparePainter()) {
            return;
        }
        QPainterPath path;
        path.setFillRule(fillRule());
        for (const auto &points : c.polygons) {
            path.addPolygon(map(points));
            path.closeSubpath();
        }
        painter_.drawPath(path);
    }

    void apply(const RectangleShape &c)
    {
        if (preparePainter()) {
            painter_.drawRect(map(c.rect));
        }
    }

    void apply(const EllipseShape &c)
    {
        if (preparePainter()) {
            painter_.drawEllipse(map(c.rect));
        }
    }

    // Qt's arc angles are parametric: the angle of the point where the ray
    // from the centre through `p` meets the ellipse.
    static double parametricAngle(const QRectF &rect, QPointF p)
    {
        const QPointF d = p - rect.center();
        return std::atan2(-d.y() * rect.width(), d.x() * rect.height()) * 180.0 / std::numbers::pi;
    }

    void apply(const ArcShape &c)
    {
        if (!preparePainter()) {
            return;
        }
        const QRectF rect = map(c.rect);
        const double start = parametricAngle(rect, map(c.start));
        double sweep = parametricAngle(rect, map(c.end)) - start;
        while (sweep <= 0.0) {
            sweep += 360.0;
        }
        QPainterPath path;
        if (c.kind == ArcKind::Pie) {
            path.moveTo(rect.center());
        } else {
            path.arcMoveTo(rect, start);
        }
        path.arcTo(rect, start, sweep);
        if (c.kind == ArcKind::Arc) {
            painter_.strokePath(path, painter_.pen());
            return;
        }
        path.closeSubpath();
        painter_.drawPath(path);
    }

    const Document &document_;
    QPainter &painter_;
    QRectF target_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
};

} // namespace

void play(const Document &document, QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Player(document, painter, target).run();
    painter.restore();
}

} // namespace nubario::platform::wmf
