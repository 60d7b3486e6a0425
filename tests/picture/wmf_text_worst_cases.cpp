// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Text that costs the most on a desktop with thousands of fonts installed:
// what a font fallback would search them all for.

#include "wmf_worst_cases.h"

#include "wmf_builder.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nubario::testing {
namespace {

constexpr std::uint16_t kMmIsotropic = 7;
constexpr std::uint8_t kHangulCharset = 129;

// Fonts about 120 units high in a window 15848 units high: about a quarter
// of a pixel at balloon size, in common faces, a dingbat face and one no
// machine has (a font fallback searched every installed font for each).
template <std::uint16_t Mode> Bytes textBelowAPixel()
{
    WmfBuilder wmf;
    wmf.mapMode(Mode).window(0, 0, Mode == kMmIsotropic ? 15848 : 1000, 15848);
    const struct {
        const char *face;
        std::uint8_t charset;
    } fonts[] = {{"Arial", 0},     {"Times New Roman", 0}, {"Courier New", 0},
                 {"Wingdings", 2}, {"Cara ausente", 0},    {"Symbol", 2}};
    std::int16_t height = -120;
    for (const auto &font : fonts) {
        wmf.font(height, font.face, font.charset).select(0);
        wmf.textOut(100, 5000, "Nx\xE9").remove(0);
        height = std::int16_t(height - 7);
    }
    return wmf.bytes();
}

// Each font a face no machine has, drawn once and deleted.
template <int Faces> Bytes newFaces()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    for (int i = 0; i < Faces; ++i) {
        const std::string face = "Cara nueva " + std::to_string(i);
        wmf.font(std::int16_t(-10 - i % 7), face.c_str(), 0, std::uint16_t(400 + i % 2 * 300));
        wmf.select(0).textOut(std::int16_t(i % 90), std::int16_t(i % 80), "Ab").remove(0);
    }
    return wmf.bytes();
}

// Each string in a size of its own, from a pixel to far beyond the frame.
template <int Sizes> Bytes everySize()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    for (int i = 0; i < Sizes; ++i) {
        wmf.font(std::int16_t(-1 - i * 7), i % 2 == 0 ? "Arial" : "Times New Roman").select(0);
        wmf.textOut(std::int16_t(i % 50), std::int16_t(i % 40), "Ab").remove(0);
    }
    return wmf.bytes();
}

// Letters larger than the frame, all placed over it: an em of `Em`
// hundredths of the frame's height.
template <int Em, int Records> Bytes hugeLetters()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.font(std::int16_t(-Em), "Times New Roman").select(0);
    // y, x, the count, the options; then the letters two to a word and a
    // zero advance each. Sized once: GCC 12 misreads the bound of a vector
    // grown by insert and warns of an overflow that cannot happen.
    constexpr std::size_t kHead = 4;
    constexpr std::size_t kLetterWords = 250;
    constexpr std::size_t kAdvances = 500;
    std::vector<std::uint16_t> params(kHead + kLetterWords + kAdvances, 0);
    params[0] = std::uint16_t(-Em * 5 / 6);
    params[2] = std::uint16_t(kAdvances);
    std::fill_n(params.begin() + kHead, kLetterWords, std::uint16_t{0x4D57});
    for (int i = 0; i < Records; ++i) {
        wmf.rec(fn::ExtTextOut, params);
    }
    return wmf.bytes();
}

// Hangul syllables, which neither the desktop's font set nor a bare one
// draws.
template <int Records> Bytes charactersNoFontHas()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.font(-12, "Batang", kHangulCharset).select(0);
    std::string syllables;
    for (int i = 0; i < 250; ++i) {
        syllables += char(0xB0 + i % 16);
        syllables += char(0xA1 + i % 90);
    }
    for (int i = 0; i < Records; ++i) {
        wmf.textOut(0, std::int16_t(i % 100), syllables);
    }
    return wmf.bytes();
}

// Empty strings whose fonts take turns among the first `CodePages` of a
// list of character sets, each of another code page: the C library loads
// a code page's converter module afresh whenever more than two alternate.
template <int CodePages, int Records> Bytes codePagesInTurn()
{
    constexpr std::array<std::uint8_t, 17> kCharsets{204, 161, 238, 162, 177, 178, 186, 163, 222,
                                                     128, 129, 130, 134, 136, 77,  255, 0};
    WmfBuilder wmf;
    wmf.objects = CodePages;
    wmf.mapMode().window(0, 0, 100, 100);
    for (int i = 0; i < CodePages; ++i) {
        wmf.font(-12, "Arial", kCharsets[std::size_t(i)]);
    }
    for (int i = 0; i < Records; ++i) {
        wmf.select(std::uint16_t(i % CodePages)).textOut(10, 50, "");
    }
    return wmf.bytes();
}

// A character in each face kind, weight and character set, so that every
// script's faces are looked up in every style.
Bytes everyScriptAndStyle()
{
    constexpr std::array<std::uint8_t, 12> kCharsets{0,   2,   128, 129, 130, 134,
                                                     136, 161, 177, 178, 204, 222};
    constexpr std::array kFaces{"Arial", "Times New Roman", "Courier New", "Wingdings"};
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    for (const std::uint8_t charset : kCharsets) {
        for (const char *face : kFaces) {
            for (const std::uint16_t weight : {400, 700}) {
                wmf.font(-20, face, charset, weight).select(0);
                wmf.textOut(10, 50, "\xB0\xA1\xE0").remove(0);
            }
        }
    }
    return wmf.bytes();
}

// Letters stretched by a wide average width to fill the frame's width,
// each record four of them.
template <int Records> Bytes stretchedLetters()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    std::vector<std::uint16_t> font{std::uint16_t(-40), 150, 0, 0, 400, 0, 0, 0, 0};
    const std::vector<std::uint16_t> face = wordsOf(std::string_view("Arial\0", 6));
    font.insert(font.end(), face.begin(), face.end());
    wmf.rec(fn::CreateFontIndirect, font).select(0);
    for (int i = 0; i < Records; ++i) {
        wmf.textOut(std::int16_t(-50 + i % 50), std::int16_t(i % 60), "WMWM");
    }
    return wmf.bytes();
}

// The face field filled to its 32 bytes with no terminating zero, the
// record ending right after it.
Bytes faceWithoutTerminator()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    std::vector<std::uint16_t> params{std::uint16_t(-20), 0, 0, 0, 400, 0, 0, 0, 0};
    const std::vector<std::uint16_t> face =
        wordsOf(std::string_view("Cara de treinta y dos bytes sin0"));
    params.insert(params.end(), face.begin(), face.end());
    wmf.rec(fn::CreateFontIndirect, params).select(0);
    wmf.textOut(10, 50, "Globo");
    return wmf.bytes();
}

const std::array kTextWorstCases{
    WmfWorstCase{
        .name = "TextBelowAPixelAnisotropic", .build = textBelowAPixel<8>, .refusal = nullptr},
    WmfWorstCase{.name = "TextBelowAPixelIsotropic",
                 .build = textBelowAPixel<kMmIsotropic>,
                 .refusal = nullptr},
    WmfWorstCase{.name = "NewFaces400", .build = newFaces<400>, .refusal = nullptr},
    WmfWorstCase{.name = "TooManyNewFaces", .build = newFaces<2000>, .refusal = "43728"},
    WmfWorstCase{.name = "LargestDrawnLetters", .build = hugeLetters<590, 2>, .refusal = nullptr},
    WmfWorstCase{.name = "TooManyLargestLetters", .build = hugeLetters<590, 8>, .refusal = "7686"},
    WmfWorstCase{.name = "HugeLetters", .build = hugeLetters<32000, 2>, .refusal = nullptr},
    WmfWorstCase{.name = "EverySize1000", .build = everySize<1000>, .refusal = nullptr},
    WmfWorstCase{
        .name = "CharactersNoFontHas", .build = charactersNoFontHas<1>, .refusal = nullptr},
    WmfWorstCase{
        .name = "FaceNameOf32BytesWithoutZero", .build = faceWithoutTerminator, .refusal = nullptr},
    WmfWorstCase{
        .name = "ThreeCodePagesInTurn", .build = codePagesInTurn<3, 4400>, .refusal = nullptr},
    WmfWorstCase{
        .name = "EveryCodePageInTurn", .build = codePagesInTurn<17, 4400>, .refusal = "76126"},
    WmfWorstCase{.name = "EveryScriptAndStyle", .build = everyScriptAndStyle, .refusal = nullptr},
    WmfWorstCase{.name = "StretchedLetters", .build = stretchedLetters<400>, .refusal = nullptr},
    WmfWorstCase{
        .name = "TooManyStretchedLetters", .build = stretchedLetters<600>, .refusal = "7354"},
};

} // namespace

std::span<const WmfWorstCase> textWorstCases()
{
    return kTextWorstCases;
}

} // namespace nubario::testing
