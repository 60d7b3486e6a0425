// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture/wmf_document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace nubario::platform::wmf {

// Bounds that keep a crafted file from costing unbounded memory or time.
struct ReaderLimits {
    static constexpr std::uint64_t maxFileBytes = 16u << 20;
    static constexpr std::uint32_t maxRecords = 1'000'000;
    static constexpr std::uint32_t maxObjects = 4096;
    static constexpr std::uint64_t maxPoints = 1'000'000;
    static constexpr int maxSaveDepth = 64;
};

struct ReadResult {
    std::optional<Document> document;
    std::string error; // Spanish, UTF-8; empty exactly when `document` is set
};

// Parses and checks a placeable metafile. Anything malformed, out of range or
// beyond the limits fails with the reason and, for a record, its byte offset.
ReadResult readWmf(std::span<const std::byte> data);

} // namespace nubario::platform::wmf
