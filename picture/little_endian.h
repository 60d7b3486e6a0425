// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>

namespace nubario::platform {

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

} // namespace nubario::platform
