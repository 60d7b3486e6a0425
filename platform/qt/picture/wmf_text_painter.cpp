// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace nubario::platform::wmf {
namespace {

constexpr double kDefaultPoints = 12; // GDI's size for a font of height 0
// Glyphs with an em more than this many times the target's larger side
// are laid out but not drawn: each would cost as much as a shape filling
// the target, and shows no letter there. Sizes step by a quarter pixel so a
// play keeps few sizes of each face.
constexpr double kLargestEmOfTarget = 4;
constexpr double kSizeSteps = 4;

QColor toQColor(Color c)
{
    return QColor(c.red, c.green, c.blue);
}

// One character as laid out: the face of its chain that has it (-1 for
// none), its glyph there, and where it starts from the string's left end.
struct Placed {
    int face = -1;
    quint32 glyph = 0;
    double x = 0;
};

// The em height in device units.
double emFor(const Font &f, const QRawFont &face, const TextState &state, const Mapping &mapping)
{
    const double sy = std::abs(mapping.scaleY());
    if (f.height < 0) {
        return -double(f.height) * sy;
    }
    const double cell =
        f.height > 0 ? f.height * sy : kDefaultPoints / 72.0 * state.unitsPerInch * sy;
    return cell * TextFonts::kReferencePixels / std::max(face.ascent() + face.descent(), 1.0);
}

// How much a device pixel of the player is on the painter's device.
double deviceScale(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

} // namespace

double drawText(QPainter &painter, const TextShape &text, const TextState &state,
                const Mapping &mapping, QPointF reference, const QRectF &target, TextFonts &fonts)
{
    const TextFonts::Chain &chain = fonts.chainFor(state.font);
    const QRawFont &primary = chain.faces.front();
    const double em = emFor(state.font, primary, state, mapping);
    const double k = em / TextFonts::kReferencePixels; // reference size to device
    const double sx = std::abs(mapping.scaleX());
    double stretch = 1;
    if (state.font.width > 0) {
        const double natural = TextFonts::naturalAverageWidth(primary) * k;
        if (natural > 0) {
            stretch = std::clamp(state.font.width * sx / natural, 0.01, 100.0);
        }
    }

    const QString string = QString::fromUtf16(text.text.data(), qsizetype(text.text.size()));
    const bool ownAdvances = text.dx.size() == text.text.size() && !text.dx.empty();
    std::vector<Placed> placed(std::size_t(string.size()));
    std::vector<double> advances(placed.size(), 0.0);
    // A character no face draws takes the primary face's missing-glyph width;
    // a dingbat code an em square.
    const double missing =
        chain.drawn ? primary.advancesForGlyphIndexes(QList<quint32>{0}, QRawFont::UseDesignMetrics)
                              .value(0)
                              .x() *
                          k * stretch
                    : em * stretch;
    std::fill(advances.begin(), advances.end(), missing);
    if (chain.drawn) {
        for (int f = 0; f < int(chain.faces.size()); ++f) {
            const QRawFont &face = chain.faces[std::size_t(f)];
            const QList<quint32> glyphs = face.glyphIndexesForString(string);
            if (glyphs.size() != string.size()) {
                continue;
            }
            const QList<QPointF> glyphAdvances =
                face.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            for (qsizetype i = 0; i < string.size(); ++i) {
                Placed &p = placed[std::size_t(i)];
                if (p.face >= 0 || glyphs[i] == 0 || string[i] == QChar(0xFFFD)) {
                    continue;
                }
                p.face = f;
                p.glyph = glyphs[i];
                advances[std::size_t(i)] = glyphAdvances.value(i).x() * k * stretch;
            }
        }
    }
    double width = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].x = width;
        width += ownAdvances ? text.dx[i] * sx : advances[i] + state.charExtra * sx;
    }

    const double ascent = primary.ascent() * k;
    const double descent = primary.descent() * k;
    const double left = align::startOffset(state.align, width);
    double baseline = 0;
    switch (state.align & align::VerticalMask) {
    case align::Baseline:
        break;
    case align::Bottom:
        baseline = -descent;
        break;
    default:
        baseline = ascent;
        break;
    }

    painter.save();
    // The background is this record's to draw, in its own mode: never the
    // painter's, which the last shape left.
    painter.setBackgroundMode(Qt::TransparentMode);
    if (text.rect) {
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
    painter.translate(reference);
    if (state.font.escapement != 0) {
        // Tenths of a degree counter-clockwise, on a device whose y grows
        // downward.
        painter.rotate(-state.font.escapement / 10.0);
    }
    if (!state.backgroundTransparent && !string.isEmpty()) {
        painter.fillRect(QRectF(left, baseline - ascent, width, ascent + descent),
                         toQColor(state.backgroundColor));
    }
    const QColor color = toQColor(state.color);
    if (state.font.underline) {
        const double thickness = std::max(primary.lineThickness() * k, 1.0);
        painter.fillRect(QRectF(left, baseline + primary.underlinePosition() * k, width, thickness),
                         color);
    }
    if (state.font.strikeOut) {
        const double thickness = std::max(primary.lineThickness() * k, 1.0);
        painter.fillRect(QRectF(left, baseline - ascent / 3, width, thickness), color);
    }
    const double shown = em * deviceScale(painter);
    const double largest = kLargestEmOfTarget * std::max(target.width(), target.height());
    if (chain.drawn && shown >= kSmallestDrawnPixels && em <= largest) {
        const double drawn = std::max(std::round(em * kSizeSteps) / kSizeSteps, 1.0 / kSizeSteps);
        const double extra = em / drawn;
        painter.scale(stretch * extra, extra);
        painter.setPen(color);
        for (int f = 0; f < int(chain.faces.size()); ++f) {
            QList<quint32> glyphs;
            QList<QPointF> positions;
            for (const Placed &p : placed) {
                if (p.face == f) {
                    glyphs.append(p.glyph);
                    positions.append(QPointF((left + p.x) / (stretch * extra), baseline / extra));
                }
            }
            if (glyphs.isEmpty()) {
                continue;
            }
            QGlyphRun run;
            run.setRawFont(fonts.sized(chain.faces[std::size_t(f)], drawn));
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    painter.restore();
    return (state.align & align::HorizontalMask) == align::Right ? -width : width;
}

} // namespace nubario::platform::wmf
