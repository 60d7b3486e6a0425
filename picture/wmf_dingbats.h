// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

#include <optional>

namespace nubario::picture::wmf {

// The character a dingbat face draws at `byte`, from the public Unicode
// mappings of its chart; nullopt for a code with no Unicode character (or
// a face without a chart), which keeps its em of advance.
std::optional<char32_t> dingbatCharacter(TextEncoding face, unsigned char byte);

} // namespace nubario::picture::wmf
