// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_fonts.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace nubario::platform::wmf {
namespace {

// Liberation's faces share the metrics of the ones they stand in for.
constexpr std::array kSerifFaces{
    std::string_view("Times New Roman"), std::string_view("Times"),
    std::string_view("MS Serif"),        std::string_view("Georgia"),
    std::string_view("Garamond"),        std::string_view("Book Antiqua")};
constexpr std::array kMonoFaces{std::string_view("Courier New"), std::string_view("Courier"),
                                std::string_view("Lucida Console"), std::string_view("Consolas")};

// The families by name: each its preferred face, then the one of the game's
// faces with the characters it lacks. The Symbol chart's characters are in
// DejaVu: Serif has its letters, Sans the operators and bracket pieces.
constexpr std::array<std::array<const char *, 2>, 4> kFamilies{{
    {"Liberation Sans", "DejaVu Sans"},
    {"Liberation Serif", "DejaVu Serif"},
    {"Liberation Mono", "DejaVu Sans Mono"},
    {"DejaVu Serif", "DejaVu Sans"},
}};

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool contains(std::string_view face, std::string_view word)
{
    return lower(face).find(lower(word)) != std::string::npos;
}

template <std::size_t N>
bool isOneOf(std::string_view face, const std::array<std::string_view, N> &faces)
{
    return std::any_of(faces.begin(), faces.end(),
                       [&](std::string_view known) { return lower(face) == lower(known); });
}

QRawFont resolve(const char *family, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(int(TextFonts::kReferencePixels));
    return QRawFont::fromFont(font);
}

} // namespace

TextFonts::Family TextFonts::familyOf(const Font &font)
{
    if (font.encoding == TextEncoding::Symbol) {
        return Family::Symbol;
    }
    if (isOneOf(font.face, kMonoFaces) || contains(font.face, "mono")) {
        return Family::Mono;
    }
    if (isOneOf(font.face, kSerifFaces) || contains(font.face, "roman") ||
        (contains(font.face, "serif") && !contains(font.face, "sans"))) {
        return Family::Serif;
    }
    return Family::Sans;
}

const TextFonts::Chain &TextFonts::chainFor(const Font &font)
{
    const bool drawn = font.encoding != TextEncoding::Dingbat;
    const Family family = drawn ? familyOf(font) : Family::Sans;
    const Key key{family, font.weight >= 600, font.italic, drawn};
    if (const auto found = chains_.find(key); found != chains_.end()) {
        return found->second;
    }
    Chain chain;
    chain.drawn = drawn;
    for (const char *name : kFamilies[std::size_t(family)]) {
        QRawFont face = resolve(name, font.weight >= 600, font.italic);
        if (face.isValid()) {
            chain.faces.push_back(std::move(face));
        }
    }
    if (chain.faces.empty()) {
        // Not one of the game's faces installed: whatever the database
        // gives, still without merging.
        chain.faces.push_back(resolve("Sans", false, false));
    }
    return chains_.emplace(key, std::move(chain)).first->second;
}

const QRawFont &TextFonts::sized(const QRawFont &face, double pixels)
{
    const auto [at, added] = sized_.try_emplace({&face, pixels}, face);
    if (added) {
        at->second.setPixelSize(pixels);
    }
    return at->second;
}

double TextFonts::naturalAverageWidth(const QRawFont &face)
{
    // The first versions of the OS/2 table weigh the lower-case letters and
    // the space by how often English uses them; the faces GDI's Arial,
    // Times New Roman and Courier New carry that figure, and the faces
    // standing in for them share their advances, so the same sum gives it.
    constexpr std::array<int, 27> kWeights{64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                           56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz ");
    const QList<quint32> glyphs = face.glyphIndexesForString(letters);
    if (glyphs.size() == qsizetype(kWeights.size()) && !glyphs.contains(0)) {
        const QList<QPointF> advances =
            face.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        double sum = 0;
        for (std::size_t i = 0; i < kWeights.size(); ++i) {
            sum += kWeights[i] * advances.value(qsizetype(i)).x();
        }
        return sum / 1000;
    }
    return face.averageCharWidth();
}

} // namespace nubario::platform::wmf
