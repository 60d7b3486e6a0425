// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace nubario::assets {

// File images in memory, ready to be written out byte for byte.

// Uncompressed 24-bit bottom-up BMP with a 40-byte header.
std::string bmp24(const Canvas &canvas);

// Uncompressed 8-bit BMP with a full 256-entry palette: the 216-colour cube
// (index = 36 r + 6 g + b over levels of 51), the rest black. The canvas must
// already be quantized to the cube.
std::string bmp8(const Canvas &canvas);

// Binary PBM (P4); true is black (bit 1).
std::string pbm(int width, int height, const std::vector<bool> &black);

} // namespace nubario::assets
