// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_painter.h"

#include "picture/wmf_play_limits.h"
#include "platform/qt/picture/wmf_text_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace nubario::platform::wmf {
namespace {

// Sizes step by a quarter pixel so a play keeps few sizes of each face.
constexpr double kSizeSteps = 4;

QColor toQColor(Color c)
{
    return QColor(c.red, c.green, c.blue);
}

// How much a device pixel of the player is on the painter's device.
double deviceScale(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

// The record's own rectangle: filled when it is opaque, the clip when it
// is clipped. The background is this record's to draw, in its own mode:
// never the painter's, which the last shape left.
void paintRecordBox(QPainter &painter, const TextShape &text, const TextState &state,
                    const Mapping &mapping)
{
    painter.setBackgroundMode(Qt::TransparentMode);
    if (!text.rect) {
        return;
    }
    const DevicePoint a = mapping.map(text.rect->left, text.rect->top);
    const DevicePoint b = mapping.map(text.rect->right, text.rect->bottom);
    const QRectF box = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    if (text.opaque) {
        painter.fillRect(box, toQColor(state.backgroundColor));
    }
    if (text.clipped) {
        painter.setClipRect(box, Qt::IntersectClip);
    }
}

// The string's background in OPAQUE mode, its underline and strike-out,
// on a painter already at the reference point.
void paintCell(QPainter &painter, const TextLayout &laid, const TextState &state)
{
    if (!state.backgroundTransparent && !laid.placed.empty()) {
        painter.fillRect(
            QRectF(laid.left, laid.baseline - laid.ascent, laid.width, laid.ascent + laid.descent),
            toQColor(state.backgroundColor));
    }
    const QColor color = toQColor(state.color);
    const double thickness = std::max(laid.lineThickness, 1.0);
    if (state.font.underline) {
        painter.fillRect(
            QRectF(laid.left, laid.baseline + laid.underlinePosition, laid.width, thickness),
            color);
    }
    if (state.font.strikeOut) {
        painter.fillRect(QRectF(laid.left, laid.baseline - laid.ascent / 3, laid.width, thickness),
                         color);
    }
}

// Whether the glyphs show at all: not below a pixel, and not so large,
// stretched, that one would cost as much as filling the target many times.
bool glyphsShow(const QPainter &painter, const TextLayout &laid, const QRectF &target)
{
    const double largest =
        picture::wmf::playLimits::kLargestGlyphFactor * std::max(target.width(), target.height());
    return laid.em * deviceScale(painter) >= kSmallestDrawnPixels &&
           laid.em * std::max(laid.stretch, 1.0) <= largest;
}

// One glyph run per face of the chain, at the em rounded to a size step
// and scaled the rest of the way.
void paintGlyphs(QPainter &painter, const TextLayout &laid, const TextState &state,
                 TextFonts &fonts)
{
    const double drawn = std::max(std::round(laid.em * kSizeSteps) / kSizeSteps, 1.0 / kSizeSteps);
    const double extra = laid.em / drawn;
    const double sx = laid.stretch * extra;
    painter.scale(sx, extra);
    painter.setPen(toQColor(state.color));
    for (int f = 0; f < int(laid.chain->faces.size()); ++f) {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        for (const PlacedGlyph &p : laid.placed) {
            if (p.face == f) {
                glyphs.append(p.glyph);
                positions.append(QPointF((laid.left + p.x) / sx, laid.baseline / extra));
            }
        }
        if (glyphs.isEmpty()) {
            continue;
        }
        QGlyphRun run;
        run.setRawFont(fonts.sized(laid.chain->faces[std::size_t(f)], drawn));
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

} // namespace

double drawText(QPainter &painter, const TextShape &text, const TextState &state,
                const Mapping &mapping, QPointF reference, const QRectF &target, TextFonts &fonts)
{
    const TextLayout laid = layOutText(text, state, mapping, fonts);
    painter.save();
    paintRecordBox(painter, text, state, mapping);
    painter.translate(reference);
    if (state.font.escapement != 0) {
        // Tenths of a degree counter-clockwise, on a device whose y grows
        // downward.
        painter.rotate(-state.font.escapement / 10.0);
    }
    paintCell(painter, laid, state);
    if (glyphsShow(painter, laid, target)) {
        paintGlyphs(painter, laid, state, fonts);
    }
    painter.restore();
    return (state.align & align::HorizontalMask) == align::Right ? -laid.width : laid.width;
}

} // namespace nubario::platform::wmf
