// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window_design.h"

#include <QFont>
#include <QStringList>

#include <string_view>

namespace nubario::platform {

// The design's family first, then look-alikes that Debian ships, then a sans
// that is always there.
QStringList fontFamiliesFor(std::string_view family);

// Pixel size from points at a fixed 96 dpi, whatever the screen says.
int fontPixelSize(double points);

QFont fontFor(const FontDesign &design);

} // namespace nubario::platform
