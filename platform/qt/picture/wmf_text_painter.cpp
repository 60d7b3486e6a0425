// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace nubario::platform::wmf {
namespace {

struct Substitute {
    const char *face;
    const char *family;
};

// Liberation's faces share the metrics of the ones they stand in for. Text
// in the Symbol face is already mapped to the Unicode characters it draws.
constexpr std::array kSubstitutes{
    Substitute{.face = "Arial", .family = "Liberation Sans"},
    Substitute{.face = "Helvetica", .family = "Liberation Sans"},
    Substitute{.face = "MS Sans Serif", .family = "Liberation Sans"},
    Substitute{.face = "Times New Roman", .family = "Liberation Serif"},
    Substitute{.face = "Times", .family = "Liberation Serif"},
    Substitute{.face = "MS Serif", .family = "Liberation Serif"},
    Substitute{.face = "Symbol", .family = "Liberation Serif"},
    Substitute{.face = "Courier New", .family = "Liberation Mono"},
    Substitute{.face = "Courier", .family = "Liberation Mono"},
    Substitute{.face = "", .family = "Liberation Sans"},
};

constexpr double kDefaultPoints = 12; // GDI's size for a font of height 0
constexpr double kProbePixels = 100;

QColor toQColor(Color c)
{
    return QColor(c.red, c.green, c.blue);
}

double pointsFor(double pixels, const QPainter &painter)
{
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    return pixels * 72.0 / (dpi > 0 ? dpi : 96);
}

} // namespace

QString familyFor(const std::string &face)
{
    QString name = QString::fromStdString(face);
    for (const Substitute &s : kSubstitutes) {
        if (name.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(s.family);
        }
    }
    return name;
}

QFont qtFont(const TextState &state, const Mapping &mapping, const QPainter &painter)
{
    const Font &f = state.font;
    QFont font(familyFor(f.face));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setWeight(QFont::Weight(std::clamp<int>(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const double sy = std::abs(mapping.scaleY());
    double em = 0;
    if (f.height < 0) {
        em = -double(f.height) * sy;
    } else {
        font.setPointSizeF(pointsFor(kProbePixels, painter));
        const QFontMetricsF probe(font, painter.device());
        const double cell =
            f.height > 0 ? f.height * sy : kDefaultPoints / 72.0 * state.unitsPerInch * sy;
        em = cell * kProbePixels / std::max(probe.ascent() + probe.descent(), 1.0);
    }
    // Qt draws nothing below this size and cannot lay out far beyond it.
    font.setPointSizeF(pointsFor(std::clamp(em, 0.05, 4096.0), painter));
    if (f.width > 0) {
        const QFontMetricsF metrics(font, painter.device());
        const double natural = metrics.averageCharWidth();
        if (natural > 0) {
            const double wanted = f.width * std::abs(mapping.scaleX());
            font.setStretch(std::clamp(int(std::lround(100 * wanted / natural)), 1, 4000));
        }
    }
    return font;
}

double drawText(QPainter &painter, const TextShape &text, const TextState &state,
                const Mapping &mapping, QPointF reference)
{
    const QFont font = qtFont(state, mapping, painter);
    const QFontMetricsF metrics(font, painter.device());
    const QString string = QString::fromUtf16(text.text.data(), qsizetype(text.text.size()));
    const double sx = std::abs(mapping.scaleX());
    const bool ownAdvances = text.dx.size() == text.text.size() && !text.dx.empty();

    // Where each character starts, from the left end of the string.
    std::vector<double> starts;
    double width = 0;
    if (ownAdvances || state.charExtra != 0) {
        for (qsizetype i = 0; i < string.size(); ++i) {
            starts.push_back(width);
            width += ownAdvances ? text.dx[std::size_t(i)] * sx
                                 : metrics.horizontalAdvance(string[i]) + state.charExtra * sx;
        }
    } else {
        width = metrics.horizontalAdvance(string);
    }

    double left = 0;
    switch (state.align & align::HorizontalMask) {
    case align::Center:
        left = -width / 2;
        break;
    case align::Right:
        left = -width;
        break;
    default:
        break;
    }
    double baseline = 0;
    switch (state.align & align::VerticalMask) {
    case align::Baseline:
        break;
    case align::Bottom:
        baseline = -metrics.descent();
        break;
    default:
        baseline = metrics.ascent();
        break;
    }

    painter.save();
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
        painter.rotate(-state.font.escapement / 10.0);
    }
    if (!state.backgroundTransparent && !string.isEmpty()) {
        painter.fillRect(QRectF(left, baseline - metrics.ascent(), width, metrics.height()),
                         toQColor(state.backgroundColor));
    }
    painter.setFont(font);
    painter.setPen(toQColor(state.color));
    if (starts.empty()) {
        painter.drawText(QPointF(left, baseline), string);
    } else {
        for (qsizetype i = 0; i < string.size(); ++i) {
            painter.drawText(QPointF(left + starts[std::size_t(i)], baseline), QString(string[i]));
        }
    }
    painter.restore();
    return (state.align & align::HorizontalMask) == align::Right ? -width : width;
}

} // namespace nubario::platform::wmf
