// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Metafile text in the scripts a desktop has fonts for (fonts-noto-core
// and fonts-noto-cjk, which the suite installs), the dingbat charts drawn
// through Unicode, and right-to-left text in visual order, Arabic joined.

#include "wmf_play_support.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

constexpr std::uint16_t kTransparentBk = 1;
constexpr std::uint16_t kAlignUpdateCp = 0x0001;

// A 200 x 200 frame, transparent background mode, one font selected.
WmfBuilder textFrame(const char *face, std::uint8_t charset)
{
    WmfBuilder wmf;
    wmf.right = 200;
    wmf.bottom = 200;
    wmf.mapMode().window(0, 0, 200, 200);
    wmf.rec(fn::SetBkMode, {kTransparentBk});
    wmf.font(-40, face, charset).select(0);
    return wmf;
}

struct ScriptCase {
    const char *name;
    const char *face;
    std::uint8_t charset;
    const char *bytes; // one character
    friend void PrintTo(const ScriptCase &row, std::ostream *os) { *os << row.name; }
};

// One character each, which the game's own faces lack.
const ScriptCase kScripts[] = {
    {"ShiftJisKanji", "MS Mincho", 128, "\x93\xFA"},
    {"ShiftJisKana", "MS Gothic", 128, "\x82\xA0"},
    {"HangulSyllable", "Batang", 129, "\xC7\xD1"},
    {"Gb2312Hanzi", "SimSun", 134, "\xD6\xD0"},
    {"Big5Hanzi", "MingLiU", 136, "\xA4\xE5"},
    {"ThaiLetter", "Tahoma", 222, "\xA1"},
    {"BoldHanzi", "SimHei", 134, "\xCE\xC4"},
    // Dingbats with a Unicode character: in DejaVu (bullet, small square,
    // check mark, smiling face) or in Noto's symbol faces alone.
    {"WingdingsBullet", "Wingdings", 2, "\x9F"},
    {"WingdingsSmallSquare", "Wingdings", 2, "\xA7"},
    {"WingdingsCheckMark", "Wingdings", 0, "\xFC"},
    {"WingdingsSmile", "Wingdings", 2, "\x4A"},
    {"WingdingsPencil", "Wingdings", 2, "\x21"},
    {"Wingdings2Ballot", "Wingdings 2", 2, "\x50"},
    {"Wingdings3Arrow", "Wingdings 3", 2, "\x21"},
    {"WebdingsCheckMark", "Webdings", 2, "a"},
    {"WebdingsSpider", "Webdings", 2, "\x21"},
    {"MtExtraNormalSubgroup", "MT Extra", 0, "<"},
    {"MtExtraDoubleStruckR", "MT Extra", 0, "\xA1"},
    // The Symbol chart's angle brackets.
    {"SymbolLeftAngle", "Symbol", 2, "\xE1"},
    {"SymbolRightAngle", "Symbol", 2, "\xF1"},
};

class ScriptTextTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTextTest, DrawsTheCharacterFromTheDesktopsFaces)
{
    WmfBuilder wmf = textFrame(GetParam().face, GetParam().charset);
    wmf.textOut(20, 40, GetParam().bytes);
    const auto ink = inkBox(play(wmf, 200, 200));
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->width(), 8);
    EXPECT_GE(ink->height(), 8);
}

INSTANTIATE_TEST_SUITE_P(Characters, ScriptTextTest, ::testing::ValuesIn(kScripts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WmfScripts, JohabTextIsTheSameKoreanAsHangulNotLatinLetters)
{
    // U+AC00 and U+D55C in code page 1361 and in code page 949.
    WmfBuilder johab = textFrame("Gulim", 130);
    johab.textOut(20, 40, "\x88\x61\xD0\x65");
    WmfBuilder hangul = textFrame("Gulim", 129);
    hangul.textOut(20, 40, "\xB0\xA1\xC7\xD1");
    const QImage expected = play(hangul, 200, 200);
    ASSERT_NE(inkBox(expected), std::nullopt);
    EXPECT_EQ(play(johab, 200, 200), expected);
}

TEST(WmfScripts, ADoubleByteCharacterAdvancesByItsTwoBytesAdvances)
{
    // Two kanji, the record's advances one per byte: 60 + 20 apart, then
    // 100 + 20.
    const auto secondKanjiStart = [](std::int16_t lead) {
        WmfBuilder wmf = textFrame("MS Mincho", 128);
        wmf.extTextOut(20, 40, 0, {}, "\x93\xFA\x93\xFA", {lead, 20, lead, 20});
        const QImage image = play(wmf, 200, 200);
        return inkBox(image.copy(20 + lead, 0, 200, 200));
    };
    const auto near = secondKanjiStart(60);
    const auto far = secondKanjiStart(100);
    ASSERT_TRUE(near.has_value());
    ASSERT_TRUE(far.has_value());
    // The same glyph, as far into each crop: 20 units past its own start.
    EXPECT_EQ(near->left(), far->left());
    EXPECT_GE(near->left(), 15);
}

TEST(WmfScripts, HebrewRunsRightToLeftItsFirstLetterRightmost)
{
    // Alef then bet, in reading order: bet must be the one drawn at the
    // left end, where it would be drawn alone.
    WmfBuilder pair = textFrame("Arial", 177);
    pair.textOut(20, 40, "\xE0\xE1");
    WmfBuilder bet = textFrame("Arial", 177);
    bet.textOut(20, 40, "\xE1");
    const QImage pairImage = play(pair, 200, 200);
    const QImage betImage = play(bet, 200, 200);
    const auto betInk = inkBox(betImage);
    const auto pairInk = inkBox(pairImage);
    ASSERT_TRUE(betInk.has_value());
    ASSERT_TRUE(pairInk.has_value());
    EXPECT_GT(pairInk->right(), betInk->right() + 10);
    EXPECT_EQ(pairImage.copy(*betInk), betImage.copy(*betInk));
}

TEST(WmfScripts, ArabicLettersOfOneRecordAreJoined)
{
    // The same two letters as two records stay in their isolated forms.
    WmfBuilder joined = textFrame("Arial", 178);
    joined.rec(fn::SetTextAlign, {kAlignUpdateCp}).moveTo(20, 40).textOut(0, 0, "\xC8\xC8");
    WmfBuilder isolated = textFrame("Arial", 178);
    isolated.rec(fn::SetTextAlign, {kAlignUpdateCp}).moveTo(20, 40);
    isolated.textOut(0, 0, "\xC8").textOut(0, 0, "\xC8");
    const QImage joinedImage = play(joined, 200, 200);
    const auto joinedInk = inkBox(joinedImage);
    const auto isolatedInk = inkBox(play(isolated, 200, 200));
    ASSERT_TRUE(joinedInk.has_value());
    ASSERT_TRUE(isolatedInk.has_value());
    // Joined, the initial and final forms are narrower than two isolated
    // ones.
    EXPECT_LT(joinedInk->width(), isolatedInk->width() - 4);
}

TEST(WmfScripts, TheGamesFontConfigurationLetsInTheNamedFacesAndNoOtherOfTheirFolders)
{
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans Thai",
                               "Noto Sans Symbols2", "Noto Sans Math", "DejaVu Sans"}) {
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
    }
    // Beside them in the same folders, installed on the suite's machine.
    for (const char *family : {"Noto Sans Devanagari", "Noto Serif", "Noto Serif CJK JP"}) {
        EXPECT_FALSE(families.contains(QLatin1String(family))) << family;
    }
}

} // namespace
} // namespace nubario::testing
