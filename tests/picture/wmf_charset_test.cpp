// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_charset.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

struct CharsetCase {
    const char *name;
    std::uint8_t charset;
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
    {"UnknownCharsetReadsAs1252", 99, "\xE9", u"\u00E9"},
};

class CharsetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetTest, DecodesTheFontsCodePage)
{
    EXPECT_EQ(picture::wmf::toUnicode(GetParam().bytes, GetParam().charset), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, CharsetTest, ::testing::ValuesIn(kCases), ByName{});

} // namespace
} // namespace nubario::testing
