// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_charset.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
    {"WingdingsSymbolCharset", "Wingdings", 2, TextEncoding::Dingbat, "a\xFF", u"\uF061\uF0FF"},
    {"MtExtraAnsiCharset", "MT Extra", 0, TextEncoding::Dingbat, "&L", u"\uF026\uF04C"},
    {"Webdings", "Webdings", 2, TextEncoding::Dingbat, "\x01", u"\uF001"},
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

} // namespace
} // namespace nubario::testing
