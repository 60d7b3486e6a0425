// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// The first code of the private-use block a dingbat face's codes map to.
constexpr char16_t kDingbatBase = 0xF000;

// How text in `face` (UTF-8) with `charset` reads. The face decides first,
// as GDI lets it: the Symbol face and those built like it read through the
// Symbol chart, dingbat faces through their own, whatever the charset; any
// other face with SYMBOL_CHARSET reads through the Symbol chart.
TextEncoding encodingFor(std::string_view face, std::uint8_t charset);

// A font's text bytes as Unicode: the ANSI code page of its character set
// (1250-1258 and the East Asian ones), the Symbol font's own encoding onto
// the Unicode characters it draws. Bytes the code page or chart leaves
// undefined, and Symbol bytes below 0x20, become U+FFFD; an unknown
// character set reads as 1252.
std::u16string toUnicode(std::string_view bytes, std::uint8_t charset);

// The same by the font's encoding: dingbat codes become kDingbatBase plus
// the byte.
std::u16string toUnicode(std::string_view bytes, TextEncoding encoding, std::uint8_t charset);

} // namespace nubario::picture::wmf
