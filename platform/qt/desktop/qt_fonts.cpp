// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_fonts.h"

#include "platform/qt/desktop/qt_text.h"

#include <QString>

#include <array>
#include <cmath>

namespace nubario::platform {

namespace {

struct FontFallback {
    std::string_view family;
    std::string_view lookAlike;
};

constexpr std::string_view kLastResort = "DejaVu Sans";

// In order of preference. Each look-alike, alone on a machine, shows the
// texts the game draws in its family within their labels on one line:
// 18 pt bold digits in the level labels, every credits text. DejaVu Sans
// does not (the credits title is a pixel too wide), so the credits try a
// narrower face before it.
constexpr std::array kFallbacks{
    FontFallback{.family = "MS Sans Serif", .lookAlike = "Liberation Sans"},
    FontFallback{.family = "Comic Sans MS", .lookAlike = "Comic Neue"},
    FontFallback{.family = "Comic Sans MS", .lookAlike = "Liberation Sans"},
    FontFallback{.family = "Comic Sans MS", .lookAlike = "DejaVu Sans Condensed"},
};

} // namespace

QStringList fontFamiliesFor(std::string_view family)
{
    QStringList families{toQString(family)};
    for (const FontFallback &fallback : kFallbacks) {
        if (fallback.family == family) {
            families.append(toQString(fallback.lookAlike));
        }
    }
    if (family != kLastResort) {
        families.append(toQString(kLastResort));
    }
    return families;
}

int fontPixelSize(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont fontFor(const FontDesign &design)
{
    QFont font;
    font.setFamilies(fontFamiliesFor(design.family));
    font.setPixelSize(fontPixelSize(design.points));
    font.setBold(design.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace nubario::platform
