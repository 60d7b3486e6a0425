// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nubario::picture::wmf {

// The font character sets whose text reads differently.
namespace charset {
constexpr std::uint8_t Ansi = 0;
constexpr std::uint8_t Default = 1;
constexpr std::uint8_t Symbol = 2;
constexpr std::uint8_t EastEurope = 238;
constexpr std::uint8_t Russian = 204;
constexpr std::uint8_t Greek = 161;
} // namespace charset

// The first code of the private-use block a dingbat face's codes map to
// where its chart has no Unicode character.
constexpr char16_t kDingbatBase = 0xF000;

// How text in `face` (UTF-8) with `charset` reads. The face decides first,
// as GDI lets it: the Symbol face and those built like it read through the
// Symbol chart, dingbat faces through their own, whatever the charset; any
// other face with SYMBOL_CHARSET reads through the Symbol chart.
TextEncoding encodingFor(std::string_view face, std::uint8_t charset);

// A font's text bytes as Unicode: the ANSI code page of its character set
// (1250-1258, 1361 and the other East Asian ones), the Symbol font's own
// encoding onto the Unicode characters it draws, a dingbat face's chart
// onto the characters of the same pictures. Bytes the code page or chart
// leaves undefined, and Symbol bytes below 0x20, become U+FFFD; dingbat
// codes with no Unicode character kDingbatBase plus the byte; an unknown
// character set reads as 1252.
//
// Each code page's converter is opened at its first use and kept: a read
// pays for each code page once, however often its text records change
// between them.
class TextDecoder {
public:
    TextDecoder();
    ~TextDecoder();
    TextDecoder(const TextDecoder &) = delete;
    TextDecoder &operator=(const TextDecoder &) = delete;
    TextDecoder(TextDecoder &&) noexcept;
    TextDecoder &operator=(TextDecoder &&) noexcept;

    std::u16string decode(std::string_view bytes, TextEncoding encoding, std::uint8_t charset);

    // The converters opened so far.
    int codePagesOpened() const { return opened_; }

private:
    class Converter;
    std::vector<std::unique_ptr<Converter>> converters_;
    int opened_ = 0;
};

// A record's advances, one per byte, as one per character: a character of
// two bytes in an East Asian code page advances by the sum of its bytes'.
// Other character sets keep theirs.
std::vector<std::int16_t> advancesPerCharacter(std::string_view bytes,
                                               const std::vector<std::int16_t> &dx,
                                               std::uint8_t charset);

// One decoding with a decoder of its own.
std::u16string toUnicode(std::string_view bytes, TextEncoding encoding, std::uint8_t charset);
std::u16string toUnicode(std::string_view bytes, std::uint8_t charset);

} // namespace nubario::picture::wmf
