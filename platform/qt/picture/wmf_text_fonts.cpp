// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_text_fonts.h"

#include <QByteArray>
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
    // OS/2: version (2 bytes), then xAvgCharWidth, big-endian, in font units.
    const QByteArray os2 = face.fontTable("OS/2");
    if (os2.size() >= 4 && face.unitsPerEm() > 0) {
        const auto high = static_cast<unsigned char>(os2[2]);
        const auto low = static_cast<unsigned char>(os2[3]);
        const auto units = static_cast<std::int16_t>(high << 8 | low);
        if (units > 0) {
            return units * kReferencePixels / face.unitsPerEm();
        }
    }
    return face.averageCharWidth();
}

} // namespace nubario::platform::wmf
