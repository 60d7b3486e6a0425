// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"
#include "picture/wmf_document.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nubario::picture::wmf {

// A logical palette, as CREATEPALETTE makes it and the palette records
// change it.
struct Palette {
    std::vector<Color> entries;
};

// RESIZEPALETTE could otherwise grow one without bound.
constexpr std::uint32_t kMaxPaletteEntries = 1024;

// The palette a device starts with: the twenty static colours.
Palette defaultPalette();

// An index past the palette's end names its first entry, as if the index
// wrapped to the start; an empty palette gives black.
Color paletteColor(const Palette &palette, std::uint32_t index);

// A device bitmap's 8-bit pixel on a palette device: the static colours at
// 0-9 and 246-255, the selected palette's entries from 10 on between them.
Color systemColor(const Palette &palette, std::uint8_t index);

// A DIB whose colour table holds 16-bit indices into `palette`
// (DIB_PAL_COLORS), rewritten with the colours they name; a bitmap of more
// than 8 bits, which has no table, comes back as it was. Offsets in a
// refusal count from the DIB's first byte.
Result<std::vector<std::byte>> withPaletteColors(std::span<const std::byte> dib,
                                                 const Palette &palette);

// Where a refusal of the rewritten DIB lies in the original one.
std::uint64_t originalOffset(std::span<const std::byte> dib, std::uint64_t rewrittenOffset);

} // namespace nubario::picture::wmf
