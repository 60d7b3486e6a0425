// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_palette.h"

#include "picture/byte_view.h"

#include <array>
#include <optional>

namespace nubario::picture::wmf {
namespace {

// Turns palette indices into colours, taken from this static table or from a logical palette, and
// expands DIBs whose colour table holds 16-bit indices. One routine reads the table's place and
// size from the DIB header. Both the rewriting and the translation of offsets back to the original
// rely on it, so they agree on where the table lies.
constexpr std::array<Color, 20> kStaticColors{
    {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
     {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
     {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}}};

constexpr std::uint32_t kCoreHeader = 12;

struct ColorTable {
    std::uint64_t at = 0;
    std::uint64_t entries = 0;
    std::uint64_t entryBytes = 4; // in the rewritten DIB
};

// The table a DIB of at most 8 bits holds; none for deeper ones or a header
// too short to say.
std::optional<ColorTable> tableOf(const ByteView &bytes)
{
    if (!bytes.has(0, kCoreHeader)) {
        return std::nullopt;
    }
    const std::uint32_t header = bytes.u32(0);
    ColorTable table;
    table.at = header;
    std::uint16_t depth = 0;
    std::uint32_t used = 0;
    if (header == kCoreHeader) {
        depth = bytes.u16(10);
        table.entryBytes = 3;
    } else if (bytes.has(0, 36)) {
        depth = bytes.u16(14);
        used = bytes.u32(32);
    } else {
        return std::nullopt;
    }
    if (depth == 0 || depth > 8) {
        return std::nullopt;
    }
    // A count of 0 stands for the full table of the depth, so 4 bits give 16 entries. The core
    // header has no count and always takes this path.
    table.entries = used != 0 ? used : 1u << depth;
    return table;
}

} // namespace

Palette defaultPalette()
{
    return Palette{{kStaticColors.begin(), kStaticColors.end()}};
}

Color paletteColor(const Palette &palette, std::uint32_t index)
{
    if (palette.entries.empty()) {
        return Color{};
    }
    return index < palette.entries.size() ? palette.entries[index] : palette.entries.front();
}

Color systemColor(const Palette &palette, std::uint8_t index)
{
    constexpr std::uint8_t kLowStatic = 10;
    constexpr std::uint8_t kHighStatic = 246;
    if (index < kLowStatic) {
        return kStaticColors[index];
    }
    // Maps 246 to entry 10 and 255 to entry 19, the upper half of the static colours.
    if (index >= kHighStatic) {
        return kStaticColors[index - kHighStatic + kLowStatic];
    }
    // Index 10 names the palette's entry 0. Past the palette's end the result is black, not the
    // first entry as in paletteColor.
    const std::uint32_t logical = index - kLowStatic;
    return logical < palette.entries.size() ? palette.entries[logical] : Color{};
}

Result<std::vector<std::byte>> withPaletteColors(std::span<const std::byte> dib,
                                                 const Palette &palette)
{
    const ByteView bytes(dib);
    const std::optional<ColorTable> table = tableOf(bytes);
    if (!table) {
        return std::vector<std::byte>(dib.begin(), dib.end());
    }
    // Must come before the copying and the reserve below: it proves that the table lies inside the
    // DIB, which also bounds the memory a large stated count can claim.
    if (!bytes.has(table->at, 2 * table->entries)) {
        return PictureError{"paleta incompleta", bytes.size()};
    }
    std::vector<std::byte> out(dib.begin(), dib.begin() + std::ptrdiff_t(table->at));
    // Each 2-byte index grows to 3 or 4 bytes, so two extra bytes per entry are always enough.
    out.reserve(dib.size() + 2 * table->entries);
    for (std::uint64_t i = 0; i < table->entries; ++i) {
        const Color color = paletteColor(palette, bytes.u16(table->at + 2 * i));
        out.push_back(std::byte{color.blue});
        out.push_back(std::byte{color.green});
        out.push_back(std::byte{color.red});
        if (table->entryBytes == 4) {
            out.push_back(std::byte{0});
        }
    }
    out.insert(out.end(), dib.begin() + std::ptrdiff_t(table->at + 2 * table->entries), dib.end());
    return out;
}

// Undoes the growth of the table. With 16 four-byte entries at 40, the rewritten table ends at 104
// and the original at 72: offset 110 goes back to 78, and 49, inside entry 2, to that entry's
// index at 44.
std::uint64_t originalOffset(std::span<const std::byte> dib, std::uint64_t rewrittenOffset)
{
    const std::optional<ColorTable> table = tableOf(ByteView(dib));
    if (!table || rewrittenOffset <= table->at) {
        return rewrittenOffset;
    }
    const std::uint64_t tableEnd = table->at + table->entryBytes * table->entries;
    if (rewrittenOffset < tableEnd) {
        return table->at + (rewrittenOffset - table->at) / table->entryBytes * 2;
    }
    return rewrittenOffset - tableEnd + table->at + 2 * table->entries;
}

} // namespace nubario::picture::wmf
