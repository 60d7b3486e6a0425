// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_layout.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nubario::platform::wmf {
namespace {

constexpr double kDefaultPoints = 12; // GDI's size for a font of height 0

// The em height in device units.
double emFor(const Font &f, const QRawFont &face, const TextState &state, const Mapping &mapping)
{
    // A mapping may flip an axis and so have a negative scale; only its size matters for the em.
    const double sy = std::abs(mapping.scaleY());
    // A negative height gives the em itself, while a positive one gives the cell, ascent plus
    // descent, which has to be converted through the face's metrics below.
    if (f.height < 0) {
        return -double(f.height) * sy;
    }
    // For height 0 at 1440 units per inch this is 12 / 72 * 1440 = 240 logical units, treated as a
    // cell height.
    const double cell =
        f.height > 0 ? f.height * sy : kDefaultPoints / 72.0 * state.unitsPerInch * sy;
    // Scales the reference em by wanted cell over reference cell: a cell of 40 on a face whose
    // ascent and descent sum to 80 gives 40 * 64 / 80 = 32. The floor of 1 avoids a division by
    // zero.
    return cell * TextFonts::kReferencePixels / std::max(face.ascent() + face.descent(), 1.0);
}

// The horizontal stretch that gives the font's average width.
double stretchFor(const Font &f, const QRawFont &face, double k, const Mapping &mapping)
{
    if (f.width <= 0) {
        return 1;
    }
    // The average width unstretched, in device units. If it is 15 and the font asks for 20 units
    // at a scale of 1.5, the stretch is 30 / 15 = 2.
    const double natural = TextFonts::naturalAverageWidth(face) * k;
    if (natural <= 0) {
        return 1;
    }
    return std::clamp(f.width * std::abs(mapping.scaleX()) / natural, 0.01, 100.0);
}

// Code points rather than UTF-16 units, so a surrogate pair is one entry and indexes line up with
// the glyph lists. An unpaired surrogate becomes U+FFFD, which placeEach leaves undrawn.
QList<uint> codePointsOf(const QString &string)
{
    return string.toUcs4();
}

// Only strongly right-to-left letters count; a string of digits and punctuation alone is placed
// character by character.
bool isRightToLeft(char32_t c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL;
}

// Each character from the first face that has it; its advance there (a
// character none has: the primary face's missing glyph, a dingbat code an
// em), each `k` device units per reference unit.
std::vector<double> placeEach(const TextFonts::Chain &chain, const QString &string,
                              const QList<uint> &codes, double em, double k, double stretch,
                              std::vector<PlacedGlyph> &placed)
{
    const QRawFont &primary = chain.faces[chain.primary];
    const double missing =
        chain.dingbat
            ? em * stretch
            : primary.advancesForGlyphIndexes(QList<quint32>{0}, QRawFont::UseDesignMetrics)
                      .value(0)
                      .x() *
                  k * stretch;
    // Every character starts with the missing advance, and the loop overwrites it for those a face
    // has.
    std::vector<double> advances(std::size_t(codes.size()), missing);
    placed.assign(std::size_t(codes.size()), PlacedGlyph{});
    for (int f = 0; f < int(chain.faces.size()); ++f) {
        const QRawFont &face = chain.faces[std::size_t(f)];
        const QList<quint32> glyphs = face.glyphIndexesForString(string);
        // Glyphs are matched to characters by index, so a face that returns another count is
        // passed over.
        if (glyphs.size() != codes.size()) {
            continue;
        }
        const QList<QPointF> glyphAdvances =
            face.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < codes.size(); ++i) {
            PlacedGlyph &p = placed[std::size_t(i)];
            // An earlier face in the chain keeps its claim, and glyph 0 means this face lacks the
            // character.
            if (p.face >= 0 || glyphs[i] == 0 || codes[i] == 0xFFFD) {
                continue;
            }
            p.face = f;
            p.glyph = glyphs[i];
            advances[std::size_t(i)] = glyphAdvances.value(i).x() * k * stretch;
        }
    }
    return advances;
}

// The first face of the chain with every character of `codes` but the
// spaces, -1 for none.
int faceWithAll(const TextFonts::Chain &chain, const QString &string, const QList<uint> &codes)
{
    for (int f = 0; f < int(chain.faces.size()); ++f) {
        const QList<quint32> glyphs = chain.faces[std::size_t(f)].glyphIndexesForString(string);
        bool all = glyphs.size() == codes.size();
        for (qsizetype i = 0; all && i < codes.size(); ++i) {
            // A space draws nothing, so its absence does not rule a face out.
            all = glyphs[i] != 0 || QChar::isSpace(codes[i]);
        }
        if (all) {
            return f;
        }
    }
    return -1;
}

// A right-to-left string shaped on one face of the chain at the reference
// size, in visual order; nullopt when no face has all of it. Returns the
// advance at the reference size.
std::optional<double> shapeRightToLeft(const TextFonts::Chain &chain, const QString &string,
                                       const QList<uint> &codes, double k, double stretch,
                                       std::vector<PlacedGlyph> &placed)
{
    const int f = faceWithAll(chain, string, codes);
    if (f < 0) {
        return std::nullopt;
    }
    const QRawFont &face = chain.faces[std::size_t(f)];
    // QTextLayout takes a QFont, not a QRawFont, so the face is asked for again by family and
    // style name, at the reference size that k scales from.
    QFont font(face.familyName());
    font.setStyleName(face.styleName());
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(int(TextFonts::kReferencePixels));
    QTextLayout layout(string, font);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // Qt wants createLine between beginLayout and endLayout. With wrapping off, the one line holds
    // the whole string.
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return std::nullopt;
    }
    placed.clear();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // A glyph index means something only in its own font, so a run from another family cannot
        // be recorded under face f.
        if (run.rawFont().familyName() != face.familyName()) {
            continue;
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Joining can change the number of glyphs, so placed holds one entry per glyph here, not
        // per character.
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            placed.push_back(PlacedGlyph{
                .face = f, .glyph = glyphs[i], .x = positions.value(i).x() * k * stretch});
        }
    }
    return line.naturalTextWidth() * k * stretch;
}

// The baseline's offset from the reference point, by the vertical
// alignment.
double baselineFor(std::uint16_t alignFlags, double ascent, double descent)
{
    // Device y grows downward. With ascent 30 and descent 10, the baseline lies at 0 for Baseline,
    // at -10 for Bottom and at 30 for top alignment, the default.
    switch (alignFlags & align::VerticalMask) {
    case align::Baseline:
        return 0;
    case align::Bottom:
        return -descent;
    default:
        return ascent;
    }
}

} // namespace

// The em comes first, since the scale k, the stretch and all advances derive from it; alignment
// comes last, as it needs the final width. The result points into the chain kept by `fonts`, which
// must outlive it.
TextLayout layOutText(const TextShape &text, const TextState &state, const Mapping &mapping,
                      TextFonts &fonts)
{
    TextLayout laid;
    const TextFonts::Chain &chain = fonts.chainFor(state.font);
    laid.chain = &chain;
    // Size and line metrics come from this face even when a script's own face draws the
    // characters, so they don't vary with the string.
    const QRawFont &primary = chain.faces[chain.primary];
    laid.em = emFor(state.font, primary, state, mapping);
    const double k = laid.em / TextFonts::kReferencePixels; // reference size to device
    laid.stretch = stretchFor(state.font, primary, k, mapping);

    const QString string = QString::fromUtf16(text.text.data(), qsizetype(text.text.size()));
    const QList<uint> codes = codePointsOf(string);
    const bool rightToLeft =
        std::any_of(codes.begin(), codes.end(), [](uint c) { return isRightToLeft(c); });
    std::optional<double> shaped;
    if (rightToLeft) {
        shaped = shapeRightToLeft(chain, string, codes, k, laid.stretch, laid.placed);
    }
    // Shaped text keeps the advances Qt gave it: the record's own advances and the extra spacing
    // apply only below, which also serves right-to-left text that no single face covers.
    if (shaped) {
        laid.width = *shaped;
    } else {
        const std::vector<double> advances =
            placeEach(chain, string, codes, laid.em, k, laid.stretch, laid.placed);
        // The record's advances count only when there is exactly one per code point; otherwise all
        // of them are ignored.
        const bool ownAdvances = !text.dx.empty() && text.dx.size() == std::size_t(codes.size());
        const double sx = std::abs(mapping.scaleX());
        // Each x is the width so far, taken before the character's own advance is added: advances
        // of 10, 12 and 9 at a scale of 2 give x of 0, 20 and 44 and a width of 62. The record's
        // advances take neither stretch nor extra spacing.
        for (std::size_t i = 0; i < laid.placed.size(); ++i) {
            laid.placed[i].x = laid.width;
            laid.width += ownAdvances ? text.dx[i] * sx : advances[i] + state.charExtra * sx;
        }
    }

    // Vertical measures scale by k alone, as the stretch is horizontal.
    laid.ascent = primary.ascent() * k;
    laid.descent = primary.descent() * k;
    laid.left = align::startOffset(state.align, laid.width);
    laid.baseline = baselineFor(state.align, laid.ascent, laid.descent);
    laid.underlinePosition = primary.underlinePosition() * k;
    laid.lineThickness = primary.lineThickness() * k;
    return laid;
}

} // namespace nubario::platform::wmf
