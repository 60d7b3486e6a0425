// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture.h"

namespace nubario::platform {

// Qt resource paths of the pictures built into nubario_qt.
inline constexpr char kBalloonResource[] = ":/nubario/balloon.wmf";
// Bitmap and mask of the bull's-eye cursor, hot spot (15, 15): 1/1 black,
// 0/1 white, 0/0 transparent.
inline constexpr char kPointerResource[] = ":/nubario/pointer.pbm";
inline constexpr char kPointerMaskResource[] = ":/nubario/pointer-mask.pbm";
inline constexpr int kPointerHotSpot = 15;
// 32 x 32, 256-colour window icon.
inline constexpr char kIconResource[] = ":/nubario/icon.bmp";

// The resource that holds a design picture.
const char *embeddedPicturePath(EmbeddedPicture picture);

} // namespace nubario::platform
