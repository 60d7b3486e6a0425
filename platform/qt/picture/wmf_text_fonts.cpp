// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_fonts.h"

#include <QFont>
#include <QFontDatabase>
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

QRawFont resolve(const char *family, bool bold, bool italic,
                 QFontDatabase::WritingSystem writingSystem = QFontDatabase::Any)
{
    QFont font(QString::fromLatin1(family));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(int(TextFonts::kReferencePixels));
    return QRawFont::fromFont(font, writingSystem);
}

// The family itself, or nothing: without it the database hands out its
// default face, which the chain has already.
QRawFont resolveExactly(const char *family, bool bold, bool italic,
                        QFontDatabase::WritingSystem writingSystem)
{
    QRawFont face = resolve(family, bold, italic, writingSystem);
    if (!face.isValid() ||
        face.familyName().compare(QLatin1String(family), Qt::CaseInsensitive) != 0) {
        return {};
    }
    return face;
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
    const bool dingbat = picture::wmf::isDingbat(font.encoding);
    const Family family = dingbat ? Family::Sans : familyOf(font);
    const bool bold = font.weight >= 600;
    const Script script = scriptOf(font);
    const Key key{family, bold, font.italic, script, dingbat};
    if (const auto found = chains_.find(key); found != chains_.end()) {
        return found->second;
    }
    Chain chain;
    chain.dingbat = dingbat;
    const auto has = [&chain](const char *name) {
        return std::any_of(chain.faces.begin(), chain.faces.end(), [name](const QRawFont &face) {
            return face.familyName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
    };
    const auto addScriptFaces = [&] {
        const ScriptFaces &faces = facesOf(script);
        for (const char *name : faces.families) {
            if (QRawFont face = resolveExactly(name, bold, font.italic, faces.writingSystem);
                face.isValid() && !has(name)) {
                chain.faces.push_back(std::move(face));
            }
        }
    };
    const auto addGameFaces = [&] {
        for (const char *name : kFamilies[std::size_t(family)]) {
            if (QRawFont face = resolve(name, bold, font.italic); face.isValid() && !has(name)) {
                chain.faces.push_back(std::move(face));
            }
        }
    };
    // The Symbol chart's letters and operators are the game's faces' first;
    // every other script's characters are its own faces'.
    if (font.encoding == TextEncoding::Symbol) {
        addGameFaces();
        addScriptFaces();
    } else {
        addScriptFaces();
        chain.primary = chain.faces.size();
        addGameFaces();
    }
    if (chain.primary >= chain.faces.size()) {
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
