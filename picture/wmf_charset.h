// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nubario::picture::wmf {

// The font character sets whose text reads differently.
namespace charset {
constexpr std::uint8_t Ansi = 0;
constexpr std::uint8_t Symbol = 2;
constexpr std::uint8_t EastEurope = 238;
constexpr std::uint8_t Russian = 204;
constexpr std::uint8_t Greek = 161;
} // namespace charset

// A font's text bytes as Unicode: the ANSI code page of its character set
// (1250-1258 and the East Asian ones), the Symbol font's own encoding onto
// the Unicode characters it draws. Bytes the code page leaves undefined
// become U+FFFD; an unknown character set reads as 1252.
std::u16string toUnicode(std::string_view bytes, std::uint8_t charset);

} // namespace nubario::picture::wmf
