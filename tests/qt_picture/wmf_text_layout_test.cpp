// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Where metafile text lands, measured in the pixels it draws: which of the
// game's faces each face name gets, the advances on a mapping whose axes
// differ, the record's own rectangle, the lines a font adds, and the frame a
// file without a placeable header gets for its text.

#include "wmf_play_support.h"

#include "platform/qt/picture/metafile_picture.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using platform::PictureFormat;

constexpr std::uint16_t kTransparentBk = 1;
constexpr std::uint16_t kAlignUpdateCp = 0x0001;
constexpr std::uint16_t kAlignRight = 0x0002;
constexpr std::uint16_t kAlignBottom = 0x0008;
constexpr std::uint16_t kAlignBaseline = 0x0018;
constexpr std::uint16_t kOpaqueOption = 0x0002;
constexpr std::uint16_t kClippedOption = 0x0004;

struct FontFields {
    std::int16_t height = -40;
    std::int16_t width = 0;
    std::uint16_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 0;
    const char *face = "Arial";
};

// Creates the font and selects it: `slot` is the object slot it takes, the
// first free one.
WmfBuilder &font(WmfBuilder &wmf, const FontFields &f, std::uint16_t slot = 0)
{
    std::vector<std::uint16_t> params{
        std::uint16_t(f.height),
        std::uint16_t(f.width),
        0,
        0,
        f.weight,
        std::uint16_t((f.italic ? 1 : 0) | (f.underline ? 1 : 0) << 8),
        std::uint16_t((f.strikeOut ? 1 : 0) | f.charset << 8),
        0,
        0};
    for (const std::uint16_t word : wordsOf(QByteArray(f.face) + '\0')) {
        params.push_back(word);
    }
    return wmf.rec(fn::CreateFontIndirect, params).select(slot);
}

// A `width` x `height` frame of as many logical units, transparent
// background mode, the font selected.
WmfBuilder frame(const FontFields &f, std::int16_t width = 200, std::int16_t height = 200)
{
    WmfBuilder wmf;
    wmf.right = width;
    wmf.bottom = height;
    wmf.mapMode().window(0, 0, width, height);
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    return font(wmf, f);
}

QImage textImage(const FontFields &f, std::string_view text)
{
    WmfBuilder wmf = frame(f);
    wmf.textOut(20, 40, text);
    return play(wmf, 200, 200);
}

// The leftmost ink of the top and of the bottom row the ink reaches.
std::pair<int, int> leftOfTopAndBottom(const QImage &image)
{
    const auto ink = inkBox(image);
    if (!ink) {
        return {-1, -1};
    }
    auto leftOfRow = [&](int y) {
        for (int x = ink->left(); x <= ink->right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 64) {
                return x;
            }
        }
        return -1;
    };
    return {leftOfRow(ink->top()), leftOfRow(ink->bottom())};
}

// ---- Face names: every name draws as the face of its kind.

struct FaceCase {
    const char *name;
    const char *face;
    // The face whose pixels it draws: Arial, Times New Roman or Courier New.
    const char *drawnAs;
};

const FaceCase kFaces[] = {
    {"Times", "Times", "Times New Roman"},
    {"MsSerif", "MS Serif", "Times New Roman"},
    {"Georgia", "Georgia", "Times New Roman"},
    {"Garamond", "Garamond", "Times New Roman"},
    {"BookAntiqua", "Book Antiqua", "Times New Roman"},
    {"TimesInCapitals", "TIMES NEW ROMAN", "Times New Roman"},
    {"AnyRoman", "Tms Roman", "Times New Roman"},
    {"AnySerif", "Noto Serif Display", "Times New Roman"},
    {"Courier", "Courier", "Courier New"},
    {"LucidaConsole", "Lucida Console", "Courier New"},
    {"Consolas", "consolas", "Courier New"},
    {"AnyMono", "Ubuntu Mono", "Courier New"},
    {"SansSerifIsSans", "Microsoft Sans Serif", "Arial"},
    {"Helvetica", "Helvetica", "Arial"},
    {"UnknownFace", "Nubes Display", "Arial"},
    {"EmptyFace", "", "Arial"},
};

class FaceNameTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceNameTest, DrawsThePixelsOfTheFaceOfItsKind)
{
    for (const bool italic : {false, true}) {
        SCOPED_TRACE(italic ? "italic" : "upright");
        const QImage expected = textImage({.italic = italic, .face = GetParam().drawnAs}, "Nubes");
        EXPECT_EQ(textImage({.italic = italic, .face = GetParam().face}, "Nubes"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceNameTest, ::testing::ValuesIn(kFaces), ByName{});

TEST(WmfTextFaces, TheThreeKindsDrawDifferentPixels)
{
    const QImage sans = textImage({.face = "Arial"}, "Nubes");
    const QImage serif = textImage({.face = "Times New Roman"}, "Nubes");
    const QImage mono = textImage({.face = "Courier New"}, "Nubes");
    ASSERT_NE(inkBox(sans), std::nullopt);
    EXPECT_NE(sans, serif);
    EXPECT_NE(sans, mono);
    EXPECT_NE(serif, mono);
}

TEST(WmfTextFaces, ItalicLeansTheStemRightward)
{
    // The sans face's "l" is a bare stem.
    const auto [uprightTop, uprightBottom] = leftOfTopAndBottom(textImage({}, "l"));
    EXPECT_NEAR(uprightTop, uprightBottom, 1);
    const auto [italicTop, italicBottom] = leftOfTopAndBottom(textImage({.italic = true}, "l"));
    EXPECT_GT(italicTop, italicBottom + 3);
    for (const char *face : {"Times New Roman", "Courier New"}) {
        EXPECT_NE(textImage({.italic = true, .face = face}, "Nubes"),
                  textImage({.face = face}, "Nubes"))
            << face;
    }
}

TEST(WmfTextFaces, WeightSixHundredIsBoldAndFiveNinetyNineIsNot)
{
    const QImage regular = textImage({.weight = 400}, "Nubes");
    EXPECT_EQ(textImage({.weight = 599}, "Nubes"), regular);
    EXPECT_EQ(textImage({.weight = 600}, "Nubes"), textImage({.weight = 700}, "Nubes"));
    EXPECT_NE(textImage({.weight = 600}, "Nubes"), regular);
}

TEST(WmfTextFaces, EachFontOfOneDrawingKeepsItsOwnWeightAndSlant)
{
    // One play keeps the faces it found: a second font must not get the
    // first one's face.
    struct Second {
        const char *name;
        FontFields font;
    };
    for (const Second &second :
         {Second{"bold", {.weight = 600}}, Second{"italic", {.italic = true}},
          Second{"serif", {.face = "Times New Roman"}}}) {
        SCOPED_TRACE(second.name);
        WmfBuilder both = frame({.weight = 400});
        both.textOut(20, 20, "Nubes");
        font(both, second.font, 1).textOut(20, 120, "Nubes");
        WmfBuilder alone = frame(second.font);
        alone.textOut(20, 120, "Nubes");
        EXPECT_EQ(play(both, 200, 200).copy(0, 100, 200, 100),
                  play(alone, 200, 200).copy(0, 100, 200, 100));
    }
}

TEST(WmfTextFaces, SymbolTextDrawsInFacesOfItsOwnNotTheSansOnes)
{
    // Alpha through the Symbol chart, and through code page 1253 in a sans
    // face: the same letter, drawn from other faces.
    constexpr std::uint8_t kSymbolCharset = 2;
    constexpr std::uint8_t kGreekCharset = 161;
    const QImage symbol = textImage({.charset = kSymbolCharset, .face = "Symbol"}, "a");
    const QImage sans = textImage({.charset = kGreekCharset, .face = "Arial"}, "\xE1");
    ASSERT_NE(inkBox(symbol), std::nullopt);
    ASSERT_NE(inkBox(sans), std::nullopt);
    EXPECT_NE(symbol, sans);
}

// ---- Advances on a mapping that doubles x and keeps y: a 100 x 100 frame
// onto 200 x 100 pixels.

QImage doubledX(const std::function<void(WmfBuilder &)> &draw, const FontFields &f = {})
{
    WmfBuilder wmf = frame(f, 100, 100);
    draw(wmf);
    return play(wmf, 200, 100);
}

int inkLeft(const QImage &image)
{
    const auto ink = inkBox(image);
    return ink ? ink->left() : -1;
}

int inkWidth(const QImage &image)
{
    const auto ink = inkBox(image);
    return ink ? ink->width() : -1;
}

TEST(WmfTextMapping, TheFrameDoublesXAndKeepsY)
{
    const QImage image = doubledX([](WmfBuilder &wmf) { wmf.rectangle(10, 10, 20, 20); });
    const auto box = inkBox(image);
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->left(), 20, 1);
    EXPECT_NEAR(box->width(), 20, 2);
    EXPECT_NEAR(box->top(), 10, 1);
    EXPECT_NEAR(box->height(), 10, 2);
}

TEST(WmfTextMapping, OwnAdvancesAreScaledByTheXAxis)
{
    const int alone =
        inkLeft(doubledX([](WmfBuilder &wmf) { wmf.extTextOut(10, 20, 0, {}, "l", {30}); }));
    const int after = inkLeft(doubledX([](WmfBuilder &wmf) {
        wmf.extTextOut(10, 20, 0, {}, " l", {30, 30});
    }));
    ASSERT_GT(alone, 0);
    // 30 units of advance are 60 pixels.
    EXPECT_NEAR(after - alone, 60, 1);
}

TEST(WmfTextMapping, CharacterExtraIsScaledByTheXAxisAndFollowsEveryCharacter)
{
    auto leftOfL = [](std::int16_t extra) {
        return inkLeft(doubledX([extra](WmfBuilder &wmf) {
            wmf.rec(fn::SetTextCharExtra, {std::uint16_t(extra)});
            wmf.textOut(10, 20, "  l");
        }));
    };
    const int without = leftOfL(0);
    ASSERT_GT(without, 0);
    // Two characters before the "l", 7 units after each: 28 pixels.
    EXPECT_NEAR(leftOfL(7) - without, 28, 1);
    EXPECT_NEAR(leftOfL(-3) - without, -12, 1);
}

TEST(WmfTextMapping, TheWidthFieldIsInUnitsOfTheXAxis)
{
    auto widthOf = [](std::int16_t fieldWidth, int pixelsWide) {
        WmfBuilder wmf = frame({.height = -20, .width = fieldWidth}, 100, 100);
        wmf.textOut(2, 20, "Nubes");
        return inkWidth(play(wmf, pixelsWide, 100));
    };
    // Without a width the glyphs keep their shape whatever x does.
    const int natural = widthOf(0, 100);
    ASSERT_GT(natural, 30);
    ASSERT_LT(natural, 90);
    EXPECT_NEAR(widthOf(0, 200), natural, 2);
    // With one, the width is in logical units: twice as many pixels.
    const int narrow = widthOf(5, 100);
    ASSERT_GT(narrow, 10);
    ASSERT_LT(narrow, natural);
    EXPECT_NEAR(widthOf(5, 200), 2 * narrow, 3);
}

// ---- The record's own rectangle: filled when opaque, a clip when clipped.

struct RectangleCase {
    const char *name;
    std::uint16_t options;
    bool filled;
    bool clipped;
};

const RectangleCase kRectangles[] = {
    {"Neither", 0, false, false},
    {"Opaque", kOpaqueOption, true, false},
    {"Clipped", kClippedOption, false, true},
    {"OpaqueAndClipped", kOpaqueOption | kClippedOption, true, true},
};

class TextRectangleTest : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(TextRectangleTest, FillsAndClipsAsItsOptionsSay)
{
    WmfBuilder wmf = frame({});
    wmf.rec(fn::SetBkColor, {0x00FF, 0x0000}); // red
    // The text runs from x 20, left of the rectangle, to past its right.
    wmf.extTextOut(20, 50, GetParam().options, {40, 40, 160, 100}, "HHHHHHHHH");
    const QImage image = play(wmf, 200, 200);
    const std::optional<QColor> fill =
        GetParam().filled ? std::optional<QColor>(Qt::red) : std::nullopt;
    // The rectangle's corners inside, above the text; the pixels just
    // outside them.
    expectPixels(image, {{40, 40, fill},
                         {159, 40, fill},
                         {40, 49, fill},
                         {39, 40, std::nullopt},
                         {40, 39, std::nullopt},
                         {160, 41, std::nullopt}});
    const auto leftPart = inkBox(image.copy(0, 0, 40, 200));
    EXPECT_EQ(leftPart.has_value(), !GetParam().clipped) << "ink left of the rectangle";
    const auto inside = inkBox(image.copy(41, 51, 118, 48));
    EXPECT_TRUE(inside.has_value());
    if (GetParam().filled) {
        EXPECT_TRUE(hasColor(image, 159, 99, Qt::red));
        EXPECT_FALSE(hasColor(image, 159, 100, Qt::red));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, TextRectangleTest, ::testing::ValuesIn(kRectangles), ByName{});

// ---- Underline and strike-out: a line of the text's width, below the
// baseline or through the lower-case letters.

struct LineCase {
    const char *name;
    FontFields font;
    // The band of rows the line lies in, from the baseline at y 100.
    int fromBaseline;
    int toBaseline;
};

const LineCase kLines[] = {
    {"Underline", {.underline = true}, 1, 7},
    {"StrikeOut", {.strikeOut = true}, -16, -9},
    {"UnderlineSerif", {.underline = true, .face = "Times New Roman"}, 1, 7},
    {"StrikeOutMono", {.strikeOut = true, .face = "Courier New"}, -16, -9},
};

class TextLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TextLineTest, DrawsOneLineAsWideAsTheTextAtItsPlace)
{
    auto linesOf = [](const FontFields &f, std::string_view text) {
        WmfBuilder wmf = frame(f);
        wmf.rec(fn::SetTextAlign, {kAlignBaseline});
        wmf.textOut(30, 100, text);
        return play(wmf, 200, 200);
    };
    // Spaces draw no glyph: what shows is the line alone.
    const auto line = inkBox(linesOf(GetParam().font, "    "));
    ASSERT_TRUE(line.has_value());
    EXPECT_GE(line->top(), 100 + GetParam().fromBaseline);
    EXPECT_LE(line->bottom(), 100 + GetParam().toBaseline);
    EXPECT_LE(line->height(), 4);
    EXPECT_NEAR(line->left(), 30, 1);
    // As wide as the four spaces advance: where a glyph after them starts.
    const FontFields plain{.face = GetParam().font.face};
    const int after = inkLeft(linesOf(plain, "    l")) - inkLeft(linesOf(plain, "l"));
    EXPECT_NEAR(line->right() + 1, 30 + after, 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, TextLineTest, ::testing::ValuesIn(kLines), ByName{});

// ---- The frame of a file without a placeable header holds its text.

struct UnplacedTextCase {
    const char *name;
    std::function<void(WmfBuilder &)> draw;
};

const UnplacedTextCase kUnplacedTexts[] = {
    {"OwnAdvancesSpreadIt",
     [](WmfBuilder &wmf) {
         wmf.extTextOut(200, 200, 0, {}, "HHHH", {100, 100, 100, 100});
     }},
    {"BottomAligned",
     [](WmfBuilder &wmf) { wmf.rec(fn::SetTextAlign, {kAlignBottom}).textOut(200, 200, "HHHH"); }},
    {"AtTheCurrentPosition",
     [](WmfBuilder &wmf) {
         wmf.rec(fn::SetTextAlign, {kAlignUpdateCp}).moveTo(40, 320).textOut(200, 200, "HH");
         wmf.textOut(200, 200, "HH");
     }},
    {"AtTheCurrentPositionRightAligned",
     [](WmfBuilder &wmf) {
         wmf.rec(fn::SetTextAlign, {kAlignUpdateCp | kAlignRight}).moveTo(900, 320);
         wmf.textOut(200, 200, "HH").textOut(200, 200, "HH");
     }},
    {"HeightZero",
     [](WmfBuilder &wmf) { font(wmf, {.height = 0}, 1).textOut(200, 200, "HHHHHHHH"); }},
};

class UnplacedTextTest : public ::testing::TestWithParam<UnplacedTextCase> {};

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

// The text on a 1000 x 1000 placeable frame, or alone in a file without the
// header, drawn onto its own frame one unit a pixel.
QImage textAtItsFrame(bool placeable, const UnplacedTextCase &row)
{
    WmfBuilder wmf;
    wmf.placeable = placeable;
    wmf.unitsPerInch = 96;
    wmf.right = 1000;
    wmf.bottom = 1000;
    if (placeable) {
        wmf.mapMode().window(0, 0, 1000, 1000);
    }
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    font(wmf, {});
    row.draw(wmf);
    const auto picture = decodeOrFail(wmf.bytes(), PictureFormat::Metafile);
    if (!picture) {
        return {};
    }
    const auto &bounds =
        dynamic_cast<const platform::MetafilePicture &>(*picture).document().bounds;
    return renderOnto(*picture, placeable ? 1000 : bounds.right - bounds.left,
                      placeable ? 1000 : bounds.bottom - bounds.top);
}

TEST_P(UnplacedTextTest, HoldsAllTheInkOfTheText)
{
    const int whole = inkCount(textAtItsFrame(true, GetParam()));
    ASSERT_GT(whole, 300);
    EXPECT_NEAR(inkCount(textAtItsFrame(false, GetParam())), whole, whole * 0.03);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnplacedTextTest, ::testing::ValuesIn(kUnplacedTexts), ByName{});

TEST(WmfTextUnplaced, ABottomAlignedTextsFrameHoldsItsWholeCellAboveIt)
{
    // An accented capital reaches the top of the cell: Liberation Sans's
    // ascent and descent come to 1.117 em, 45 units at an em of 40.
    WmfBuilder wmf;
    wmf.placeable = false;
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    font(wmf, {});
    wmf.rec(fn::SetTextAlign, {kAlignBottom}).textOut(200, 200, "\xC9\xD1");
    const auto picture = decodeOrFail(wmf.bytes(), PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    const auto &bounds =
        dynamic_cast<const platform::MetafilePicture &>(*picture).document().bounds;
    EXPECT_LE(bounds.top, 200 - 45);
    EXPECT_GE(bounds.bottom, 200);
}

} // namespace
} // namespace nubario::testing
