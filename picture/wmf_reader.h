// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"
#include "picture/wmf_document.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace nubario::picture::wmf {

// Bounds that keep a crafted file from costing unbounded memory; the time
// it may cost is bounded by WorkMeter.
struct ReaderLimits {
    static constexpr std::uint64_t maxFileBytes = 16u << 20;
    static constexpr std::uint32_t maxObjects = 4096;
    static constexpr int maxSaveDepth = 64;
};

// Parses and checks a metafile, placeable or not. Anything malformed, out of range or
// beyond the limits fails with the reason and, for a record, its byte offset.
Result<Document> readWmf(std::span<const std::byte> data);

} // namespace nubario::picture::wmf
