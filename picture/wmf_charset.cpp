// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_charset.h"

#include "picture/wmf_dingbats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <optional>
#include <span>

namespace nubario::picture::wmf {
namespace {

// Turns the bytes of a font's text into UTF-16 and fits the record's advances to the characters.
// The face and charset first give a TextEncoding; decoding then takes one of three paths: the
// Symbol table, a dingbat chart, or an iconv converter for the charset's code page. The decoder
// holds one converter slot per row of the code page table, so a row's index is also its slot's
// index. The advances are merged apart from the decoding, by lead byte ranges that must agree with
// the double-byte code pages in that table.
struct CodePage {
    std::uint8_t charset;
    const char *name; // iconv's
};

// Row 0 must stay CP1252, because codePageOf returns index 0 for a charset it does not find.
// Charsets 0 and 1 have rows of their own, so a decoder that meets both opens two CP1252
// converters. Charset 2 has no row: decode sends it to the Symbol table before looking here.
constexpr std::array kCodePages{
    CodePage{.charset = 0, .name = "CP1252"},     CodePage{.charset = 1, .name = "CP1252"},
    CodePage{.charset = 77, .name = "MACINTOSH"}, CodePage{.charset = 128, .name = "CP932"},
    CodePage{.charset = 129, .name = "CP949"},    CodePage{.charset = 130, .name = "CP1361"},
    CodePage{.charset = 134, .name = "CP936"},    CodePage{.charset = 136, .name = "CP950"},
    CodePage{.charset = 161, .name = "CP1253"},   CodePage{.charset = 162, .name = "CP1254"},
    CodePage{.charset = 163, .name = "CP1258"},   CodePage{.charset = 177, .name = "CP1255"},
    CodePage{.charset = 178, .name = "CP1256"},   CodePage{.charset = 186, .name = "CP1257"},
    CodePage{.charset = 204, .name = "CP1251"},   CodePage{.charset = 222, .name = "CP874"},
    CodePage{.charset = 238, .name = "CP1250"},   CodePage{.charset = 255, .name = "CP437"},
};

// The Symbol font's encoding from 0x20: what each byte draws. Bytes the
// font leaves empty map to U+FFFD.
constexpr char16_t kSymbol[224] = {
    // 0x20
    u' ',
    u'!',
    u'\u2200',
    u'#',
    u'\u2203',
    u'%',
    u'&',
    u'\u220B',
    u'(',
    u')',
    u'\u2217',
    u'+',
    u',',
    u'\u2212',
    u'.',
    u'/',
    // 0x30
    u'0',
    u'1',
    u'2',
    u'3',
    u'4',
    u'5',
    u'6',
    u'7',
    u'8',
    u'9',
    u':',
    u';',
    u'<',
    u'=',
    u'>',
    u'?',
    // 0x40
    u'\u2245',
    u'\u0391',
    u'\u0392',
    u'\u03A7',
    u'\u0394',
    u'\u0395',
    u'\u03A6',
    u'\u0393',
    u'\u0397',
    u'\u0399',
    u'\u03D1',
    u'\u039A',
    u'\u039B',
    u'\u039C',
    u'\u039D',
    u'\u039F',
    // 0x50
    u'\u03A0',
    u'\u0398',
    u'\u03A1',
    u'\u03A3',
    u'\u03A4',
    u'\u03A5',
    u'\u03C2',
    u'\u03A9',
    u'\u039E',
    u'\u03A8',
    u'\u0396',
    u'[',
    u'\u2234',
    u']',
    u'\u22A5',
    u'_',
    // 0x60
    u'\uF8E5',
    u'\u03B1',
    u'\u03B2',
    u'\u03C7',
    u'\u03B4',
    u'\u03B5',
    u'\u03C6',
    u'\u03B3',
    u'\u03B7',
    u'\u03B9',
    u'\u03D5',
    u'\u03BA',
    u'\u03BB',
    u'\u03BC',
    u'\u03BD',
    u'\u03BF',
    // 0x70
    u'\u03C0',
    u'\u03B8',
    u'\u03C1',
    u'\u03C3',
    u'\u03C4',
    u'\u03C5',
    u'\u03D6',
    u'\u03C9',
    u'\u03BE',
    u'\u03C8',
    u'\u03B6',
    u'{',
    u'|',
    u'}',
    u'\u223C',
    u'\uFFFD',
    // 0x80-0x9F: empty
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    u'\uFFFD',
    // 0xA0
    u'\u20AC',
    u'\u03D2',
    u'\u2032',
    u'\u2264',
    u'\u2044',
    u'\u221E',
    u'\u0192',
    u'\u2663',
    u'\u2666',
    u'\u2665',
    u'\u2660',
    u'\u2194',
    u'\u2190',
    u'\u2191',
    u'\u2192',
    u'\u2193',
    // 0xB0
    u'\u00B0',
    u'\u00B1',
    u'\u2033',
    u'\u2265',
    u'\u00D7',
    u'\u221D',
    u'\u2202',
    u'\u2022',
    u'\u00F7',
    u'\u2260',
    u'\u2261',
    u'\u2248',
    u'\u2026',
    u'\u23D0',
    u'\u23AF',
    u'\u21B5',
    // 0xC0
    u'\u2135',
    u'\u2111',
    u'\u211C',
    u'\u2118',
    u'\u2297',
    u'\u2295',
    u'\u2205',
    u'\u2229',
    u'\u222A',
    u'\u2283',
    u'\u2287',
    u'\u2284',
    u'\u2282',
    u'\u2286',
    u'\u2208',
    u'\u2209',
    // 0xD0
    u'\u2220',
    u'\u2207',
    u'\u00AE',
    u'\u00A9',
    u'\u2122',
    u'\u220F',
    u'\u221A',
    u'\u22C5',
    u'\u00AC',
    u'\u2227',
    u'\u2228',
    u'\u21D4',
    u'\u21D0',
    u'\u21D1',
    u'\u21D2',
    u'\u21D3',
    // 0xE0; the angle brackets as U+27E8/9, the same shapes, which more
    // faces have than U+2329/A
    u'\u25CA',
    u'\u27E8',
    u'\u00AE',
    u'\u00A9',
    u'\u2122',
    u'\u2211',
    u'\u239B',
    u'\u239C',
    u'\u239D',
    u'\u23A1',
    u'\u23A2',
    u'\u23A3',
    u'\u23A7',
    u'\u23A8',
    u'\u23A9',
    u'\u23AA',
    // 0xF0
    u'\uFFFD',
    u'\u27E9',
    u'\u222B',
    u'\u2320',
    u'\u23AE',
    u'\u2321',
    u'\u239E',
    u'\u239F',
    u'\u23A0',
    u'\u23A4',
    u'\u23A5',
    u'\u23A6',
    u'\u23AB',
    u'\u23AC',
    u'\u23AD',
    u'\uFFFD',
};

// Gives exactly one UTF-16 unit per byte, so the result is as long as the input.
std::u16string fromSymbol(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed; without the cast a byte such as 0xB0 could turn negative and
        // fail the range test below.
        const auto byte = static_cast<unsigned char>(c);
        // The table starts at 0x20: byte 0x61 reads entry 65, U+03B1, and 0xFF reads entry 223,
        // the last. Lower bytes would index before its start.
        text.push_back(byte < 0x20 ? char16_t{0xFFFD} : kSymbol[byte - 0x20]);
    }
    return text;
}

// Faces whose glyphs sit at the Symbol font's codes: the equation editors
// write their Greek and operators in these.
constexpr std::array<std::string_view, 4> kSymbolFaces{"Symbol", "MT Symbol", "Symbol MT",
                                                       "Euclid Symbol"};

// Faces of pictures at their own codes, each read through its chart.
struct DingbatFace {
    std::string_view name;
    TextEncoding chart;
};

// Names are compared whole, so "Wingdings" does not catch "Wingdings 2" and the order of the rows
// does not matter.
constexpr std::array kDingbatFaces{
    DingbatFace{.name = "Wingdings", .chart = TextEncoding::Wingdings},
    DingbatFace{.name = "Wingdings 2", .chart = TextEncoding::Wingdings2},
    DingbatFace{.name = "Wingdings 3", .chart = TextEncoding::Wingdings3},
    DingbatFace{.name = "Webdings", .chart = TextEncoding::Webdings},
    DingbatFace{.name = "MT Extra", .chart = TextEncoding::MtExtra},
    // Pictures the game has no chart for: only their advance.
    DingbatFace{.name = "Marlett", .chart = TextEncoding::Dingbat},
    DingbatFace{.name = "Zapf Dingbats", .chart = TextEncoding::Dingbat},
    DingbatFace{.name = "ITC Zapf Dingbats", .chart = TextEncoding::Dingbat},
};

bool sameFace(std::string_view a, std::string_view b)
{
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which the bytes of a
               // UTF-8 name can be where char is signed.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isOneOf(std::string_view face, std::span<const std::string_view> faces)
{
    return std::any_of(faces.begin(), faces.end(),
                       [face](std::string_view known) { return sameFace(face, known); });
}

// The code page's index in kCodePages; an unknown charset reads as 1252.
std::size_t codePageOf(std::uint8_t charset)
{
    for (std::size_t i = 0; i < kCodePages.size(); ++i) {
        if (kCodePages[i].charset == charset) {
            return i;
        }
    }
    return 0;
}

// Expects a code point up to 0x10FFFF. From 0x10000 on it takes two units: U+1F4BB leaves 0xF4BB
// after the subtraction, whose top bits give 0xD83D and whose low ten give 0xDCBB.
void appendUtf16(std::u16string &text, char32_t c)
{
    if (c < 0x10000) {
        text.push_back(char16_t(c));
        return;
    }
    text.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
    text.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

std::u16string fromDingbats(std::string_view bytes, TextEncoding chart)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte the chart has no character for stays recoverable: 0x41 becomes U+F041.
        appendUtf16(text, dingbatCharacter(chart, byte).value_or(kDingbatBase + byte));
    }
    return text;
}

std::u16string asciiOnly(std::string_view bytes)
{
    std::u16string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte from 0x80 up gives its own U+FFFD, even where two of them would have made one
        // character.
        text.push_back(byte < 0x80 ? char16_t{byte} : char16_t{0xFFFD});
    }
    return text;
}

// The lead bytes of the double-byte code pages: each with the byte after
// it is one character.
bool isLeadByte(std::uint8_t charset, unsigned char byte)
{
    switch (charset) {
    case 128: // Shift-JIS
        // The gap from 0xA0 to 0xDF is left out because Shift-JIS keeps its single-byte half-width
        // katakana there.
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 129: // Unified Hangul
    case 134: // GBK
    case 136: // Big5
        return byte >= 0x81 && byte <= 0xFE;
    case 130: // Johab
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
               (byte >= 0xE0 && byte <= 0xF9);
    default:
        return false;
    }
}

} // namespace

// One conversion, closed on every path.
class TextDecoder::Converter {
public:
    // Naming the byte order keeps iconv from writing a byte order mark, and fixes the low byte
    // first, as append reads it.
    explicit Converter(const char *from) : handle_(iconv_open("UTF-16LE", from)) {}
    ~Converter()
    {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    // The handle has a single owner; a copy would close it a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // iconv_open reports a failure as (iconv_t)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Needs a valid handle. Each pass either moves through the input or drops one byte of it, so
    // the loop ends.
    std::u16string convert(std::string_view bytes)
    {
        std::u16string text;
        // iconv takes a pointer to non-const input, so it works on a copy.
        std::string in(bytes);
        char *inPtr = in.data();
        std::size_t inLeft = in.size();
        char out[512];
        while (inLeft > 0) {
            char *outPtr = out;
            std::size_t outLeft = sizeof out;
            const std::size_t done = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            // What was converted before an error is already in the buffer, so it is kept before
            // the error is looked at.
            append(text, out, outPtr);
            // E2BIG only means the 512 bytes are full; the next pass goes on from inPtr with the
            // buffer empty again.
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // An undefined or cut-off byte sequence: one replacement
                // character, then on with the next byte.
                text.push_back(u'\uFFFD');
                // Only one byte is dropped, so the byte after a bad lead byte is read afresh and
                // may start a character. A lone lead byte at the end gives one U+FFFD and finishes
                // the loop.
                ++inPtr;
                --inLeft;
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        // Some converters, such as those for CP1255 and CP1258, hold a letter back in case a
        // combining mark follows. This call writes it out, and returns the handle to its initial
        // state for the next text.
        char *outPtr = out;
        std::size_t outLeft = sizeof out;
        iconv(handle_, nullptr, nullptr, &outPtr, &outLeft);
        append(text, out, outPtr);
        return text;
    }

private:
    static void append(std::u16string &text, const char *begin, const char *end)
    {
        // Joins two bytes to one unit, low byte first on any host: 0xB1 0x03 gives U+03B1. The
        // unsigned casts keep a high byte from spreading its sign bit over the other half.
        for (const char *p = begin; p + 1 < end; p += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                                 static_cast<unsigned char>(p[1]) << 8));
        }
    }

    iconv_t handle_;
};

// The slots start out null; decode fills each at its first use.
TextDecoder::TextDecoder() : converters_(kCodePages.size())
{
}
// Defaulted here rather than in the header because destroying the unique_ptrs needs Converter to
// be a complete type.
TextDecoder::~TextDecoder() = default;
// The new decoder takes over the open converters and leaves the source without slots, so the
// source must not decode code page text until it is assigned to.
TextDecoder::TextDecoder(TextDecoder &&) noexcept = default;
TextDecoder &TextDecoder::operator=(TextDecoder &&) noexcept = default;

TextEncoding encodingFor(std::string_view face, std::uint8_t charset)
{
    // Dingbat names come before the charset test: "Wingdings" with charset 2 keeps its own chart,
    // while an unlisted face with charset 2 falls through to Symbol.
    for (const DingbatFace &known : kDingbatFaces) {
        if (sameFace(face, known.name)) {
            return known.chart;
        }
    }
    if (isOneOf(face, kSymbolFaces) || charset == charset::Symbol) {
        return TextEncoding::Symbol;
    }
    return TextEncoding::CodePage;
}

// Changes the slots and the state of the iconv handles, so threads must not share a decoder
// without a lock.
std::u16string TextDecoder::decode(std::string_view bytes, TextEncoding encoding,
                                   std::uint8_t charset)
{
    // The second test serves callers that know only the charset and pass CodePage; charset 2 would
    // otherwise read as CP1252.
    if (encoding == TextEncoding::Symbol ||
        (encoding == TextEncoding::CodePage && charset == charset::Symbol)) {
        return fromSymbol(bytes);
    }
    if (isDingbat(encoding)) {
        return fromDingbats(bytes, encoding);
    }
    std::unique_ptr<Converter> &converter = converters_[codePageOf(charset)];
    // A converter that failed to open stays in its slot as well, so the open is not tried again,
    // and it counts in opened_.
    if (!converter) {
        converter = std::make_unique<Converter>(kCodePages[codePageOf(charset)].name);
        ++opened_;
    }
    if (!converter->valid()) {
        // Without the code page, the bytes that read the same in all of
        // them still do.
        return asciiOnly(bytes);
    }
    return converter->convert(bytes);
}

// With charset 128, the bytes 0x82 0xA0 0x41 and the advances 10, 12, 8 give 22, 8.
std::vector<std::int16_t> advancesPerCharacter(std::string_view bytes,
                                               const std::vector<std::int16_t> &dx,
                                               std::uint8_t charset)
{
    // Advances that are not one per byte, an empty list among them, cannot be paired with bytes
    // and go back unchanged.
    if (dx.size() != bytes.size()) {
        return dx;
    }
    std::vector<std::int16_t> advances;
    advances.reserve(dx.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int advance = dx[i];
        // The increment in the index also steps over the trail byte. A lead byte at the very end
        // has no partner and keeps its own advance.
        if (isLeadByte(charset, static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
            advance += dx[++i];
        }
        // Two advances can add up to more than 16 bits hold: 20000 and 20000 become 32767 instead
        // of wrapping to a negative value.
        advances.push_back(std::int16_t(std::clamp(advance, -32768, 32767)));
    }
    return advances;
}

std::u16string toUnicode(std::string_view bytes, TextEncoding encoding, std::uint8_t charset)
{
    // The temporary decoder closes its converter at the end of the statement, so each call on a
    // code page opens one anew; for many texts, keep a TextDecoder.
    return TextDecoder().decode(bytes, encoding, charset);
}

std::u16string toUnicode(std::string_view bytes, std::uint8_t charset)
{
    return toUnicode(bytes, TextEncoding::CodePage, charset);
}

} // namespace nubario::picture::wmf
