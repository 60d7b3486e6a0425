// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Metafile text as the format means it, one row per way it went wrong:
// the faces' own charts, the background of each record, the width field,
// the direction text runs and the frame of a file without a placeable
// header.

#include "wmf_play_support.h"

#include "platform/qt/picture/metafile_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

using platform::PictureFormat;

constexpr std::uint16_t kTransparentBk = 1;
constexpr std::uint16_t kOpaqueBk = 2;
constexpr std::uint16_t kAlignUpdateCp = 0x0001;
constexpr std::uint16_t kAlignRight = 0x0002;
constexpr std::uint16_t kAlignBaseline = 0x0018;
constexpr std::uint8_t kAnsi = 0;
constexpr std::uint8_t kDefault = 1;
constexpr std::uint8_t kSymbol = 2;

struct FontFields {
    std::int16_t height = -40;
    std::int16_t width = 0;
    std::int16_t escapement = 0;
    std::uint16_t weight = 400;
    std::uint8_t charset = kAnsi;
    const char *face = "Arial";
};

WmfBuilder &font(WmfBuilder &wmf, const FontFields &f)
{
    std::vector<std::uint16_t> params{std::uint16_t(f.height),
                                      std::uint16_t(f.width),
                                      std::uint16_t(f.escapement),
                                      std::uint16_t(f.escapement),
                                      f.weight,
                                      0,
                                      std::uint16_t(f.charset << 8),
                                      0,
                                      0};
    const QByteArray face = QByteArray(f.face) + '\0';
    for (const std::uint16_t word : wordsOf(face)) {
        params.push_back(word);
    }
    return wmf.rec(fn::CreateFontIndirect, params);
}

// A 200 x 200 frame onto a 200 x 200 image, transparent background mode.
WmfBuilder textFrame(const FontFields &f)
{
    WmfBuilder wmf;
    wmf.right = 200;
    wmf.bottom = 200;
    wmf.mapMode().window(0, 0, 200, 200);
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    font(wmf, f).select(0);
    return wmf;
}

int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 64 ? 1 : 0;
        }
    }
    return count;
}

// ---- The face decides the chart: a symbol face whatever its charset.

struct SymbolCharsetCase {
    const char *name;
    const char *face;
    std::uint8_t charset;
    friend void PrintTo(const SymbolCharsetCase &row, std::ostream *os) { *os << row.name; }
};

const SymbolCharsetCase kSymbolCharsets[] = {
    {"SymbolDefaultCharset", "Symbol", kDefault},
    {"SymbolAnsiCharset", "Symbol", kAnsi},
    {"MtSymbolAnsiCharset", "MT Symbol", kAnsi},
};

class SymbolFaceTest : public ::testing::TestWithParam<SymbolCharsetCase> {};

// Bracket pieces, times, approximately equal, pi: what an equation editor
// writes in the Symbol face.
constexpr const char *kEquation = "\xE9\xB4\xBB\x70\xEB";

TEST_P(SymbolFaceTest, DrawsTheSamePixelsAsWithTheSymbolCharset)
{
    WmfBuilder symbol = textFrame({.charset = kSymbol, .face = "Symbol"});
    symbol.textOut(20, 40, kEquation);
    WmfBuilder other = textFrame({.charset = GetParam().charset, .face = GetParam().face});
    other.textOut(20, 40, kEquation);
    const QImage expected = play(symbol, 200, 200);
    ASSERT_GT(inkCount(expected), 100);
    EXPECT_EQ(play(other, 200, 200), expected);

    // Read as code page 1252 the same bytes are Latin letters, other pixels.
    WmfBuilder latin = textFrame({.charset = GetParam().charset, .face = "Times New Roman"});
    latin.textOut(20, 40, kEquation);
    EXPECT_NE(play(latin, 200, 200), expected);
}

INSTANTIATE_TEST_SUITE_P(Faces, SymbolFaceTest, ::testing::ValuesIn(kSymbolCharsets),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Codes with no character are left undrawn.

struct UndrawnCase {
    const char *name;
    FontFields font;
    const char *bytes;
    friend void PrintTo(const UndrawnCase &row, std::ostream *os) { *os << row.name; }
};

const UndrawnCase kUndrawn[] = {
    // Dingbat codes Unicode has no character for: the faces' logos, the
    // parts of MT Extra's stretched brackets, a face without a chart.
    {"WingdingsLogo", {.charset = kSymbol, .face = "Wingdings"}, "\xFF"},
    {"Wingdings2PastItsChart", {.charset = kAnsi, .face = "Wingdings 2"}, "\xFA\xFF"},
    {"MtExtraBracketPieces", {.charset = kAnsi, .face = "MT Extra"}, "\x31\x32\x33"},
    {"MarlettHasNoChart", {.charset = kSymbol, .face = "Marlett"}, "abc"},
    // Bytes the Symbol chart leaves empty, below its first code and at its
    // end, and one code page 1252 leaves undefined: never a "\uFFFD".
    {"SymbolEmptyCodes", {.charset = kSymbol, .face = "Symbol"}, "\x1F\x7F\xFF\x01"},
    {"UndefinedAnsiByte", {.charset = kAnsi, .face = "Arial"}, "\x81\x8D"},
};

class UndrawnTextTest : public ::testing::TestWithParam<UndrawnCase> {};

TEST_P(UndrawnTextTest, DrawsNoGlyphNeitherGreekNorAReplacementCharacter)
{
    WmfBuilder wmf = textFrame(GetParam().font);
    wmf.textOut(20, 40, GetParam().bytes);
    EXPECT_EQ(inkBox(play(wmf, 200, 200)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Codes, UndrawnTextTest, ::testing::ValuesIn(kUndrawn),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WmfTextCharts, TheSymbolChartStartsAtTheSpaceAndDrawsItsFirstCode)
{
    // 0x20 is the space and 0x21 "!": a chart read one code off draws ink
    // for the space or none for the "!".
    WmfBuilder space = textFrame({.charset = kSymbol, .face = "Symbol"});
    space.textOut(20, 40, "\x20");
    EXPECT_EQ(inkBox(play(space, 200, 200)), std::nullopt);
    WmfBuilder bang = textFrame({.charset = kSymbol, .face = "Symbol"});
    bang.textOut(20, 40, "\x21");
    EXPECT_NE(inkBox(play(bang, 200, 200)), std::nullopt);
}

TEST(WmfTextCharts, AnUndrawnDingbatStillAdvancesTheCurrentPosition)
{
    WmfBuilder wmf = textFrame({.charset = kSymbol, .face = "Wingdings"});
    wmf.rec(fn::SetTextAlign, {kAlignUpdateCp}).moveTo(10, 20).textOut(0, 0, "\xFF\xFF");
    font(wmf, {.face = "Arial"}).select(1).textOut(0, 0, "H");
    const auto ink = inkBox(play(wmf, 200, 200));
    ASSERT_TRUE(ink.has_value());
    // Two codes of about an em each: the "H" starts some 80 px on.
    EXPECT_GT(ink->left(), 10 + 60);
}

// ---- Each text record draws its own background.

TEST(WmfTextBackground, TransparentTextAfterAnOpaqueShapeDrawsNoBox)
{
    WmfBuilder wmf = textFrame({});
    wmf.rec(fn::SetBkColor, {0x00FF, 0x0000}); // red
    wmf.rec(fn::SetBkMode, {kOpaqueBk});
    // A hatched rectangle, whose gaps the opaque mode fills with red.
    wmf.brush(2, rgb(0, 0, 255), 0).select(1).rectangle(150, 150, 190, 190);
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    wmf.textOut(20, 20, "lH");
    const QImage image = play(wmf, 200, 200);
    ASSERT_TRUE(hasColor(image, 170, 171, Qt::red) || hasColor(image, 170, 173, Qt::red));
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 140; ++x) {
            ASSERT_FALSE(hasColor(image, x, y, Qt::red)) << x << "," << y;
        }
    }
    EXPECT_NE(inkBox(image.copy(0, 0, 140, 120)), std::nullopt);
}

TEST(WmfTextBackground, OpaqueTextAfterATransparentShapeFillsItsCell)
{
    WmfBuilder wmf = textFrame({});
    wmf.rec(fn::SetBkColor, {0x00FF, 0x0000});
    wmf.rectangle(150, 150, 190, 190);
    wmf.rec(fn::SetBkMode, {kOpaqueBk});
    wmf.textOut(20, 20, "l");
    const QImage image = play(wmf, 200, 200);
    // The cell's top left corner, left of the "l" and above its stem.
    EXPECT_TRUE(hasColor(image, 21, 21, Qt::red));
}

// ---- The width field against the face's own average width.

struct WidthCase {
    const char *name;
    const char *face;
    std::uint16_t weight;
    // GDI's average width at cell height 480: OS/2 xAvgCharWidth scaled.
    std::int16_t average;
    friend void PrintTo(const WidthCase &row, std::ostream *os) { *os << row.name; }
};

const WidthCase kWidths[] = {
    {"ArialBold", "Arial", 700, 206},
    {"Arial", "Arial", 400, 193},
    {"TimesNewRoman", "Times New Roman", 400, 171},
    {"CourierNew", "Courier New", 400, 250},
};

class WidthFieldTest : public ::testing::TestWithParam<WidthCase> {};

int inkWidthAt(const WidthCase &row, std::int16_t width)
{
    WmfBuilder wmf;
    wmf.right = 8000;
    wmf.bottom = 1000;
    wmf.mapMode().window(0, 0, 8000, 1000);
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    font(wmf, {.height = 480, .width = width, .weight = row.weight, .face = row.face}).select(0);
    wmf.textOut(100, 100, "Nubes y globos");
    const auto ink = inkBox(play(wmf, 800, 100));
    return ink ? ink->width() : 0;
}

TEST_P(WidthFieldTest, TheAverageWidthDrawsWithinAFewPerCentOfWidthZero)
{
    const int natural = inkWidthAt(GetParam(), 0);
    ASSERT_GT(natural, 200);
    EXPECT_NEAR(inkWidthAt(GetParam(), GetParam().average), natural, natural * 0.03);
    // Twice the average, glyphs and spacing together: twice as wide.
    EXPECT_NEAR(inkWidthAt(GetParam(), std::int16_t(2 * GetParam().average)), 2 * natural,
                natural * 0.06);
}

INSTANTIATE_TEST_SUITE_P(Faces, WidthFieldTest, ::testing::ValuesIn(kWidths),
                         [](const auto &info) { return std::string(info.param.name); });

// The guard on letters far larger than the target measures them stretched:
// the em alone, 40 px in a 200 px target, would let the widest through.
TEST(WmfTextWidth, AGlyphStretchedFarPastTheTargetIsNotDrawnOneWithinIs)
{
    WmfBuilder within = textFrame({.height = -40, .width = 250});
    within.textOut(0, 20, "l");
    EXPECT_NE(inkBox(play(within, 200, 200)), std::nullopt);
    WmfBuilder past = textFrame({.height = -40, .width = 500});
    past.textOut(0, 20, "l");
    EXPECT_EQ(inkBox(play(past, 200, 200)), std::nullopt);
}

// ---- Which way text runs.

TEST(WmfTextDirection, RightAlignedUpdateCurrentPositionRunsLeftward)
{
    WmfBuilder wmf = textFrame({});
    wmf.rec(fn::SetTextAlign, {kAlignUpdateCp | kAlignRight});
    wmf.moveTo(150, 20).textOut(0, 0, "H");
    const auto first = inkBox(play(wmf, 200, 200));
    wmf.textOut(0, 0, "H");
    const auto both = inkBox(play(wmf, 200, 200));
    ASSERT_TRUE(first && both);
    // The first ends at the position; the second ends where the first
    // begins, one advance further left.
    EXPECT_NEAR(first->right(), 150 - 3, 3);
    EXPECT_EQ(both->right(), first->right());
    EXPECT_LT(both->left(), first->left() - first->width());
    EXPECT_EQ(both->top(), first->top());
}

struct EscapementCase {
    const char *name;
    std::int16_t escapement;
    // Where the ink lies from the reference point (100, 100).
    std::function<void(const QRect &)> check;
    friend void PrintTo(const EscapementCase &row, std::ostream *os) { *os << row.name; }
};

const EscapementCase kEscapements[] = {
    // Counter-clockwise: the baseline runs up the image, the letters'
    // tops toward the left.
    {"QuarterTurnRunsUpward", 900,
     [](const QRect &ink) {
         EXPECT_LE(ink.bottom(), 100);
         EXPECT_LT(ink.top(), 100 - 80);
         EXPECT_LT(ink.left(), 100);
         EXPECT_GE(ink.right(), 100 - 3);
         EXPECT_LE(ink.right(), 100 + 12);
     }},
    {"ThreeQuartersRunsDownward", 2700,
     [](const QRect &ink) {
         EXPECT_GE(ink.top(), 100);
         EXPECT_GT(ink.bottom(), 100 + 80);
         EXPECT_GT(ink.right(), 100);
         EXPECT_LE(ink.left(), 100 + 3);
     }},
    {"HalfTurnRunsLeftUpsideDown", 1800,
     [](const QRect &ink) {
         EXPECT_LE(ink.right(), 100);
         EXPECT_LT(ink.left(), 100 - 80);
         EXPECT_GT(ink.bottom(), 100);
     }},
};

class EscapementTest : public ::testing::TestWithParam<EscapementCase> {};

TEST_P(EscapementTest, TurnsTheBaselineCounterClockwise)
{
    WmfBuilder wmf = textFrame({.escapement = GetParam().escapement});
    wmf.rec(fn::SetTextAlign, {kAlignBaseline});
    wmf.textOut(100, 100, "HHHH");
    const auto ink = inkBox(play(wmf, 200, 200));
    ASSERT_TRUE(ink.has_value());
    GetParam().check(*ink);
}

INSTANTIATE_TEST_SUITE_P(Angles, EscapementTest, ::testing::ValuesIn(kEscapements),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- A file without a placeable header frames its text too.

struct UnplacedCase {
    const char *name;
    std::uint16_t align;
    std::int16_t escapement;
    friend void PrintTo(const UnplacedCase &row, std::ostream *os) { *os << row.name; }
};

const UnplacedCase kUnplaced[] = {
    {"RightAligned", kAlignRight, 0},
    {"Rotated", 0, 900},
    {"RotatedBaseline", kAlignBaseline, 450},
};

class UnplacedFrameTest : public ::testing::TestWithParam<UnplacedCase> {};

QImage textAtItsFrame(bool placeable, const UnplacedCase &row)
{
    WmfBuilder wmf;
    wmf.placeable = placeable;
    wmf.unitsPerInch = 96;
    wmf.right = 400;
    wmf.bottom = 400;
    if (placeable) {
        wmf.mapMode().window(0, 0, 400, 400);
    }
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    font(wmf, {.escapement = row.escapement}).select(0);
    wmf.rec(fn::SetTextAlign, {row.align});
    wmf.textOut(200, 200, "HHHH");
    const auto picture = decodeOrFail(wmf.bytes(), PictureFormat::Metafile);
    if (!picture) {
        return {};
    }
    const auto &bounds =
        dynamic_cast<const platform::MetafilePicture &>(*picture).document().bounds;
    // One logical unit a pixel, as the frame lies.
    return renderOnto(*picture, placeable ? 400 : bounds.right - bounds.left,
                      placeable ? 400 : bounds.bottom - bounds.top);
}

TEST_P(UnplacedFrameTest, HoldsAllTheInkTheTextDrawsInALargeFrame)
{
    const int whole = inkCount(textAtItsFrame(true, GetParam()));
    ASSERT_GT(whole, 400);
    EXPECT_NEAR(inkCount(textAtItsFrame(false, GetParam())), whole, whole * 0.03);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnplacedFrameTest, ::testing::ValuesIn(kUnplaced),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace nubario::testing
