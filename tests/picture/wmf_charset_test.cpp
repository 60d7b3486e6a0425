// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_charset.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

// Checks how the text bytes of a metafile become UTF-16, in two tables of rows. The first table
// decodes by the charset number alone. The second starts from the font's face as well: the
// encoding chosen for face and charset is then used to decode the row's bytes, so choice and
// decoding are tested as one path. A row prints as its name, which also names its test.
struct CharsetCase {
    const char *name;
    std::uint8_t charset;
    // No length goes with the pointer, so a row's bytes end at the first zero and byte 0 cannot be
    // tested this way.
    const char *bytes;
    std::u16string text;
    friend void PrintTo(const CharsetCase &row, std::ostream *os) { *os << row.name; }
};

// A letter each code page holds where the others hold another.
const CharsetCase kCases[] = {
    {"Ansi1252Euro", 0, "\x80", u"\u20AC"},
    {"Ansi1252LeavesUndefinedBytesUnread", 0, "a\x81z", u"a\uFFFDz"},
    {"EastEurope1250", 238, "\xE8", u"\u010D"},
    {"Russian1251", 204, "\xC0", u"\u0410"},
    {"Greek1253", 161, "\xE1", u"\u03B1"},
    {"Turkish1254", 162, "\xFD", u"\u0131"},
    {"Hebrew1255", 177, "\xE0", u"\u05D0"},
    {"Arabic1256", 178, "\xC7", u"\u0627"},
    {"Baltic1257", 186, "\xE0", u"\u0105"},
    {"Vietnamese1258", 163, "\xC3", u"\u0102"},
    {"SymbolGreek", 2, "abgp", u"\u03B1\u03B2\u03B3\u03C0"},
    {"SymbolMathematics", 2, "\xB1\xA5\xD6", u"\u00B1\u221E\u221A"},
    // The chart starts at the space; below it and at its end the font is
    // empty.
    {"SymbolChartEdges", 2, "\x01\x1F\x20\x21\xFE\xFF", u"\uFFFD\uFFFD !\u23AD\uFFFD"},
    {"UnknownCharsetReadsAs1252", 99, "\xE9", u"\u00E9"},
    // Korean in the Johab code page (1361), not Latin mojibake.
    {"Johab1361", 130, "\x88\x61\xD0\x65", u"\uAC00\uD55C"},
    {"ShiftJis932", 128, "\x93\xFA", u"\u65E5"},
    {"Thai874", 222, "\xA1", u"\u0E01"},
    // The angle brackets as the code points the faces have.
    {"SymbolAngleBrackets", 2, "\xE1x\xF1", u"\u27E8\u03BE\u27E9"},
};

class CharsetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetTest, DecodesTheFontsCodePage)
{
    // A byte the chart leaves empty still yields one U+FFFD, so the three bytes a, 0x81, z give
    // three characters.
    EXPECT_EQ(picture::wmf::toUnicode(GetParam().bytes, GetParam().charset), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, CharsetTest, ::testing::ValuesIn(kCases), ByName{});

using picture::wmf::TextEncoding;

struct EncodingCase {
    const char *name;
    const char *face;
    std::uint8_t charset;
    TextEncoding encoding;
    const char *bytes;
    std::u16string text;
    friend void PrintTo(const EncodingCase &row, std::ostream *os) { *os << row.name; }
};

// The face decides before the charset: equation editors write the Symbol
// face with DEFAULT or ANSI charset.
const EncodingCase kEncodings[] = {
    {"SymbolFaceDefaultCharset", "Symbol", 1, TextEncoding::Symbol, "\xE9\xB4\xBB\x70",
     u"\u23A1\u00D7\u2248\u03C0"},
    {"SymbolFaceAnsiCharsetAnyCase", "symbol", 0, TextEncoding::Symbol, "p", u"\u03C0"},
    {"MtSymbolFace", "MT Symbol", 0, TextEncoding::Symbol, "p", u"\u03C0"},
    {"OtherFaceSymbolCharset", "Arial", 2, TextEncoding::Symbol, "p", u"\u03C0"},
    // Each chart's pictures as the Unicode characters of the same shapes,
    // those beyond the first plane as surrogate pairs; a code with none (a
    // logo, a control code) stays in the private-use block.
    {"WingdingsBulletsAndCheckMark", "Wingdings", 2, TextEncoding::Wingdings, "\x9F\xA7\xFC\x4A",
     u"\u2022\u25AA\u2713\u263A"},
    {"WingdingsBeyondTheFirstPlaneAndLogo", "Wingdings", 0, TextEncoding::Wingdings, "\x21\xFF",
     u"\U0001F589\uF0FF"},
    {"Wingdings2Ballot", "wingdings 2", 0, TextEncoding::Wingdings2, "\x50\xFF",
     u"\U0001F5F8\uF0FF"},
    {"Wingdings3Arrow", "Wingdings 3", 2, TextEncoding::Wingdings3, "\x21", u"\u2B60"},
    {"WebdingsCheckMarkAndControlCode", "Webdings", 2, TextEncoding::Webdings, "a\x01",
     u"\u2714\uF001"},
    {"MtExtraOperatorsAndBracketPiece", "MT Extra", 0, TextEncoding::MtExtra, "<K\x31",
     u"\u22B2\u2026\uF031"},
    {"MarlettHasNoChart", "Marlett", 2, TextEncoding::Dingbat, "a", u"\uF061"},
    {"FaceNamedLikeSymbolIsNotIt", "Symbols Extra", 0, TextEncoding::CodePage, "p", u"p"},
    {"ArialAnsi", "Arial", 0, TextEncoding::CodePage, "\xE9", u"\u00E9"},
};

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, TheFaceAndCharsetChooseTheChart)
{
    const EncodingCase &row = GetParam();
    // The encoding found here, not the row's expected one, goes on to the decoder, so a wrong
    // choice can show in the text too.
    const TextEncoding encoding = picture::wmf::encodingFor(row.face, row.charset);
    EXPECT_EQ(encoding, row.encoding);
    // Dingbat rows expect 0xF000 plus the byte: "&" is 0x26 and becomes U+F026. CodePage rows
    // still need the charset, which picks the page.
    EXPECT_EQ(picture::wmf::toUnicode(row.bytes, encoding, row.charset), row.text);
}

INSTANTIATE_TEST_SUITE_P(Faces, EncodingTest, ::testing::ValuesIn(kEncodings),
                         [](const auto &info) { return std::string(info.param.name); });

struct AdvancesCase {
    const char *name;
    std::uint8_t charset;
    const char *bytes;
    std::vector<std::int16_t> dx;
    std::vector<std::int16_t> advances;
    friend void PrintTo(const AdvancesCase &row, std::ostream *os) { *os << row.name; }
};

// One advance per byte in the record: a double-byte character's are its
// two bytes' together, the lead byte telling which bytes pair.
const AdvancesCase kAdvances[] = {
    {"ShiftJisKanjiBesideHalfWidthLetter",
     128,
     "\x93\xFA"
     "a"
     "\x96\x7B",
     {30, 10, 20, 25, 15},
     {40, 20, 40}},
    {"ShiftJisHalfWidthKatakanaIsOneByte", 128, "\xB1\xB2", {20, 21}, {20, 21}},
    {"HangulPairs", 129, "\xC7\xD1\xB1\xB9", {40, 0, 35, 5}, {40, 40}},
    {"JohabPairs", 130, "\x88\x61\xD0\x65", {30, 10, 30, 10}, {40, 40}},
    {"Gb2312PairsAndAscii", 134, "\xD6\xD0!", {30, 10, 12}, {40, 12}},
    {"Big5LeadByteAtTheEndStandsAlone", 136, "a\xA4", {10, 30}, {10, 30}},
    {"AnsiKeepsOnePerByte", 0, "\xD6\xD0", {30, 10}, {30, 10}},
    {"SumsStayWithinTheField", 128, "\x93\xFA", {32000, 32000}, {32767}},
};

class AdvancesTest : public ::testing::TestWithParam<AdvancesCase> {};

TEST_P(AdvancesTest, FoldsTheAdvancesOfEachCharactersBytes)
{
    const AdvancesCase &row = GetParam();
    EXPECT_EQ(picture::wmf::advancesPerCharacter(row.bytes, row.dx, row.charset), row.advances);
}

INSTANTIATE_TEST_SUITE_P(Table, AdvancesTest, ::testing::ValuesIn(kAdvances), ByName{});

// The C library loads a converter module per open: with three code pages
// in turn it did so for every text record.
TEST(TextDecoderTest, OpensEachCodePageOnceForAWholeReadHoweverOftenTheyAlternate)
{
    picture::wmf::TextDecoder decoder;
    const std::uint8_t charsets[] = {204, 161, 238};
    for (int i = 0; i < 30; ++i) {
        decoder.decode("\xC0", TextEncoding::CodePage, charsets[i % 3]);
    }
    EXPECT_EQ(decoder.codePagesOpened(), 3);
    EXPECT_EQ(decoder.decode("\xC0", TextEncoding::CodePage, 204), u"\u0410");
    EXPECT_EQ(decoder.decode("\xC0", TextEncoding::CodePage, 161), u"\u0390");
    EXPECT_EQ(decoder.decode("\xC0", TextEncoding::CodePage, 238), u"\u0154");
    // Neither the Symbol chart nor a dingbat one needs a converter.
    decoder.decode("a", TextEncoding::Symbol, 2);
    decoder.decode("a", TextEncoding::Wingdings, 2);
    EXPECT_EQ(decoder.codePagesOpened(), 3);
}

} // namespace
} // namespace nubario::testing
