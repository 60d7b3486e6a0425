// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nubario::picture {

// Little-endian reads from a byte buffer. Every read is checked against the
// end by the caller through `has`; offsets are 64-bit so that sums of
// declared sizes cannot wrap.
class ByteView {
public:
    explicit ByteView(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }

    bool has(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    std::uint8_t u8(std::uint64_t offset) const
    {
        return static_cast<std::uint8_t>(bytes_[offset]);
    }

    std::uint16_t u16(std::uint64_t offset) const
    {
        return static_cast<std::uint16_t>(u8(offset) | (u8(offset + 1) << 8));
    }

    std::int16_t i16(std::uint64_t offset) const { return static_cast<std::int16_t>(u16(offset)); }

    std::uint32_t u32(std::uint64_t offset) const
    {
        return static_cast<std::uint32_t>(u16(offset)) |
               (static_cast<std::uint32_t>(u16(offset + 2)) << 16);
    }

    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

    // The bytes from `offset` on, for loops over a range `has` vouched for.
    const std::uint8_t *from(std::uint64_t offset) const
    {
        return reinterpret_cast<const std::uint8_t *>(bytes_.data() + offset);
    }

    // Only where has(offset, count).
    std::span<const std::byte> span(std::uint64_t offset, std::uint64_t count) const
    {
        return bytes_.subspan(offset, count);
    }

private:
    std::span<const std::byte> bytes_;
};

} // namespace nubario::picture
