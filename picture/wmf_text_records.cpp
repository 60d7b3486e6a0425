// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The text family: fonts, text state and the two text-drawing records.

#include "picture/wmf_charset.h"
#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <algorithm>
#include <cstdint>

namespace nubario::picture::wmf {
namespace {

// Turns font, text-state and text-drawing records into a Font stored through createObject or a
// command handed to push. Each handler checks the record's declared size before it reads, and
// returns an error before anything is stored or pushed. Parameter indices count 16-bit words after
// the three header words. Strings pass through textAt, which reads them with the charset and
// encoding held in read_, so the same bytes can decode differently after another font is selected.
constexpr std::uint32_t kFontFixedWords = 9; // the fields before the face name
constexpr std::uint32_t kMaxFaceBytes = 32;

constexpr std::uint16_t kOpaque = 0x0002;
constexpr std::uint16_t kClipped = 0x0004;
constexpr std::uint16_t kGlyphIndex = 0x0010;
constexpr std::uint16_t kDxPairs = 0x2000;

// A face name is ANSI text; as UTF-8 for the font database.
std::string faceToUtf8(const std::string &latin1)
{
    std::string utf8;
    for (const char c : latin1) {
        // Unsigned first, so bytes from 0x80 up do not sign-extend in the shifts below. Each
        // becomes two bytes: 0xE9 gives 0xC3 0xA9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | byte >> 6));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

// Strings are padded to a whole word, so 5 bytes take 3 words. A negative count gives 0, which
// lets callers work out the size first; they must still refuse the count themselves.
std::uint32_t wordsFor(std::int16_t bytes)
{
    return (std::uint32_t(std::max<std::int16_t>(bytes, 0)) + 1) / 2;
}

} // namespace

Status RecordDecoder::decodeCreateFont()
{
    if (!fits(kHeaderWords + kFontFixedWords)) {
        return tooShort();
    }
    const std::uint64_t at = record_.offset + 2ull * kHeaderWords;
    Font font;
    font.height = param(0);
    font.width = param(1);
    font.escapement = param(2);
    font.weight = param(4);
    // The five words before this take ten bytes, of which param(3) is not kept; single-byte fields
    // follow.
    font.italic = bytes_.u8(at + 10) != 0;
    font.underline = bytes_.u8(at + 11) != 0;
    font.strikeOut = bytes_.u8(at + 12) != 0;
    font.charset = bytes_.u8(at + 13);
    const std::uint64_t faceAt = at + 2ull * kFontFixedWords;
    const std::uint64_t recordEnd = record_.offset + 2ull * record_.words;
    std::string face;
    // The name ends at a zero byte, the record's end or 32 bytes, whichever comes first, so a
    // missing terminator is accepted and the name may be empty.
    for (std::uint64_t i = faceAt; i < recordEnd && i < faceAt + kMaxFaceBytes; ++i) {
        const char c = static_cast<char>(bytes_.u8(i));
        if (c == '\0') {
            break;
        }
        face.push_back(c);
    }
    font.face = faceToUtf8(face);
    font.encoding = encodingFor(font.face, font.charset);
    return createObject(font);
}

Status RecordDecoder::decodeTextState()
{
    switch (record_.function) {
    case fn::SetTextColor:
        if (!fits(kHeaderWords + 2)) {
            return tooShort();
        }
        return push(SetTextColor{colorAt(0)});
    case fn::SetTextAlign:
        if (!fits(kHeaderWords + 1)) {
            return tooShort();
        }
        return push(SetTextAlign{uparam(0)});
    // Any other function number lands here and is read as character spacing, so a new record
    // routed to this method needs its own case.
    default:
        if (!fits(kHeaderWords + 1)) {
            return tooShort();
        }
        return push(SetTextCharExtra{param(0)});
    }
}

// Checks no bounds against the record: callers must first establish that `count` bytes fit from
// word `index`.
std::string RecordDecoder::bytesAt(std::uint32_t index, std::uint16_t count) const
{
    std::string bytes;
    bytes.reserve(count);
    const std::uint64_t at = record_.offset + 2ull * (kHeaderWords + index);
    for (std::uint64_t i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>(bytes_.u8(at + i)));
    }
    return bytes;
}

Result<std::u16string> RecordDecoder::textAt(std::uint32_t index, std::uint16_t count)
{
    const std::string bytes = bytesAt(index, count);
    const int opened = text_.codePagesOpened();
    std::u16string text = text_.decode(bytes, read_.encoding, read_.charset);
    // The charge applies only when this decode opened a code page; text in one already open costs
    // nothing here.
    if (text_.codePagesOpened() != opened && !work_.chargeCodePage()) {
        return fail("dibujo demasiado costoso");
    }
    return text;
}

Status RecordDecoder::decodeTextOut()
{
    if (!fits(kHeaderWords + 1)) {
        return tooShort();
    }
    const std::int16_t count = param(0);
    const std::uint32_t textWords = wordsFor(count);
    // Count word, padded text and two words of position: 5 bytes need 3 + 1 + 3 + 2 = 9 words.
    // Refusing negatives here also keeps the unsigned cast below from turning -1 into 65535.
    if (count < 0 || kHeaderWords + 1ull + textWords + 2 > record_.words) {
        return fail("longitud de texto inválida");
    }
    Result<std::u16string> decoded = textAt(1, std::uint16_t(count));
    if (!decoded) {
        return decoded.error();
    }
    TextShape text;
    text.text = std::move(decoded.value());
    text.at = yxAt(1 + textWords);
    return push(std::move(text));
}

Status RecordDecoder::decodeExtTextOut()
{
    if (!fits(kHeaderWords + 4)) {
        return tooShort();
    }
    const std::int16_t count = param(2);
    const std::uint16_t options = uparam(3);
    TextShape text;
    text.at = yxAt(0);
    text.opaque = (options & kOpaque) != 0;
    text.clipped = (options & kClipped) != 0;
    // Word index of the string: 4, or 8 when a rectangle precedes it.
    std::uint32_t next = 4;
    if (text.opaque || text.clipped) {
        if (!fits(kHeaderWords + 8)) {
            return tooShort();
        }
        // Stored as a rectangle object: left, top, right, bottom.
        text.rect = Rect{param(4), param(5), param(6), param(7)};
        next = 8;
    }
    const std::uint32_t textWords = wordsFor(count);
    if (count < 0 || kHeaderWords + std::uint64_t{next} + textWords > record_.words) {
        return fail("longitud de texto inválida");
    }
    // Glyph indices name glyphs of a font we do not have: only the
    // opaquing rectangle is drawn.
    if ((options & kGlyphIndex) == 0) {
        Result<std::u16string> decoded = textAt(next, std::uint16_t(count));
        if (!decoded) {
            return decoded.error();
        }
        text.text = std::move(decoded.value());
    }
    // Kept because `next` moves on to the advances, while the raw bytes are needed again below.
    const std::uint32_t textIndex = next;
    next += textWords;
    const std::uint32_t perChar = (options & kDxPairs) != 0 ? 2 : 1;
    // The advances are optional; when present there is one (or a pair) per
    // byte of the string.
    if (count > 0 &&
        kHeaderWords + std::uint64_t{next} + std::uint64_t{perChar} * count <= record_.words) {
        // With pairs only the first value of each is kept. If the record lacks room for all
        // advances, `dx` stays empty and the text is still pushed: 3 bytes with pairs and no
        // rectangle need 3 + 6 + 6 = 15 words.
        for (std::int16_t i = 0; i < count; ++i) {
            text.dx.push_back(param(next + perChar * std::uint32_t(i)));
        }
        // A code page character may span several bytes, so per-byte advances are matched to
        // characters using the undecoded string.
        if (read_.encoding == TextEncoding::CodePage) {
            text.dx = advancesPerCharacter(bytesAt(textIndex, std::uint16_t(count)), text.dx,
                                           read_.charset);
        }
    }
    return push(std::move(text));
}

} // namespace nubario::picture::wmf
