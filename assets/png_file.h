// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "canvas.h"

#include <string>

namespace nubario::assets {

// 8-bit RGB PNG of the canvas, the pixels stored uncompressed: the package
// compresses them anyway, and no zlib is needed.
std::string png(const Canvas &canvas);

} // namespace nubario::assets
