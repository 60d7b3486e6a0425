// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

#include <vector>

namespace nubario::picture::wmf {

// The smallest logical rectangle holding every point the drawing commands
// name (shapes' boxes, line ends, painted areas) and the box each text may
// cover by its font, alignment and escapement; an empty rectangle when
// nothing is drawn.
Rect drawnBounds(const std::vector<Command> &commands);

} // namespace nubario::picture::wmf
