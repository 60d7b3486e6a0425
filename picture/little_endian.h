// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>
#include <vector>

namespace nubario::picture {

// Little-endian writers onto any byte container with push_back (std::string,
// QByteArray, std::vector<std::byte>): the files this project writes, in
// the format's byte order.
template <typename Bytes> void put16(Bytes &out, std::uint16_t value)
{
    using Byte = typename Bytes::value_type;
    out.push_back(static_cast<Byte>(value & 0xFF));
    out.push_back(static_cast<Byte>(value >> 8));
}

template <typename Bytes> void put32(Bytes &out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The little-endian words of a byte container, as a record's fields carry
// embedded bytes; an odd last byte is padded with zero.
template <typename Bytes> std::vector<std::uint16_t> wordsOf(const Bytes &bytes)
{
    std::vector<std::uint16_t> words;
    for (decltype(bytes.size()) i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high =
            i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : std::uint8_t{0};
        words.push_back(static_cast<std::uint16_t>(low | high << 8));
    }
    return words;
}

} // namespace nubario::picture
