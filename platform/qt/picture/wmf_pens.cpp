// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_pens.h"

#include <algorithm>
#include <cmath>

namespace nubario::platform::wmf {
namespace {

// Dash and gap lengths of the styled device pens, in pixels.
QList<qreal> dashesFor(LineStyle style)
{
    // Qt counts dash lengths in pen widths, so these numbers are pixels only on the pens of one
    // pixel to which qtPen() gives them. Any other style yields an empty list, which qtPen() takes
    // as a solid line.
    switch (style) {
    case LineStyle::Dash:
        return {18, 6};
    case LineStyle::Dot:
        return {3, 3};
    case LineStyle::DashDot:
        return {9, 6, 3, 6};
    case LineStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Black and White ignore the given colour, and NotCopyPen inverts each channel, so a red of 200
// becomes 55. Every other operation gets the colour as it is: where one needs the source inverted,
// the mode from compositionFor() does that, and inverting here as well would cancel it out.
QColor colorFor(Color color, RasterOp op)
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

} // namespace

// The scale is negative under a mirrored mapping, hence the absolute value. A width of 10 at a
// scale of -0.3 gives 3, and at 0.05 it gives 0.5, which drops to 0.
double devicePenWidth(const Pen &pen, double scaleX)
{
    const double width = std::min(pen.width * std::abs(scaleX), kMaxPenWidth);
    return width < 1.0 ? 0.0 : width;
}

QPen qtPen(const Pen &pen, double scaleX, RasterOp op)
{
    if (pen.style == LineStyle::Null) {
        return Qt::NoPen;
    }
    QPen qpen(colorFor(pen.color, op));
    const double width = devicePenWidth(pen, scaleX);
    qpen.setWidthF(width);
    const QList<qreal> dashes = dashesFor(pen.style);
    // The width is by now either 0 or at least 1, so only hairlines and pens of exactly one pixel
    // pass. Without a dash pattern the pen keeps the solid style it was constructed with.
    if (!dashes.isEmpty() && width <= 1.0) {
        qpen.setDashPattern(dashes);
    }
    qpen.setCapStyle(pen.cap == LineCap::Square ? Qt::SquareCap
                     : pen.cap == LineCap::Flat ? Qt::FlatCap
                                                : Qt::RoundCap);
    qpen.setJoinStyle(pen.join == LineJoin::Bevel   ? Qt::BevelJoin
                      : pen.join == LineJoin::Miter ? Qt::MiterJoin
                                                    : Qt::RoundJoin);
    return qpen;
}

QBrush qtBrush(const Brush &brush, RasterOp op)
{
    const QColor color = colorFor(brush.color, op);
    switch (brush.style) {
    case BrushStyle::Solid:
        return QBrush(color);
    case BrushStyle::Hatched:
        return QBrush(color, toQt(brush.hatch));
    // Pattern brushes also end here. Player::brushFor() catches those that have pixels before
    // calling this, so a pattern without any paints nothing.
    default:
        return Qt::NoBrush;
    }
}

QPainter::CompositionMode compositionFor(RasterOp op)
{
    switch (op) {
    case RasterOp::NotMergePen:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case RasterOp::MaskNotPen:
        return QPainter::RasterOp_NotSourceAndDestination;
    case RasterOp::MaskPenNot:
        return QPainter::RasterOp_SourceAndNotDestination;
    case RasterOp::Not:
        return QPainter::RasterOp_NotDestination;
    case RasterOp::XorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::NotMaskPen:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case RasterOp::MaskPen:
        return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case RasterOp::MergeNotPen:
        return QPainter::RasterOp_NotSourceOrDestination;
    case RasterOp::MergePenNot:
        return QPainter::RasterOp_SourceOrNotDestination;
    case RasterOp::MergePen:
        return QPainter::RasterOp_SourceOrDestination;
    // Black, White, CopyPen and NotCopyPen come here with their colour already settled by
    // colorFor(). Nop does too, so a caller has to skip it beforehand, as Player::prepare() does.
    default:
        // The others draw a colour of their own, antialiased.
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace nubario::platform::wmf
