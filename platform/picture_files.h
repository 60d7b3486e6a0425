// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <string_view>

namespace nubario::platform {

// The picture files beside the executable, as the game names them. The build
// reads the names from these lines to install the files it draws.
inline constexpr std::string_view kBurstPictureFile = "dibujo.bmp";
inline constexpr std::string_view kBalloonPictureFile = "Yinyang.wmf";
inline constexpr std::string_view kBonusPictureFile = "globobonus.bmp";

} // namespace nubario::platform
