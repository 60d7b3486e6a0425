// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "canvas.h"

#include <string>

namespace nubario::assets {

// 8-bit RGBA PNG of the canvas, deflated by zlib at its best compression.
std::string png(const Canvas &canvas);

} // namespace nubario::assets
