// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "shapes.h"

#include <vector>

namespace nubario::assets {

// The balloon's two comma-shaped halves inside a square frame of side
// `frame` (y grows downwards): a disc of 96 % of the frame cut by an S-curve
// of two half-circles, the halves set apart by a gap of `gapShare` of the
// diameter (round where it meets the rim). Red: broad end at the bottom, tail over the top. Yellow:
// the red half turned half a turn about the centre.
struct YinYangHalves {
    std::vector<Vec> red;
    std::vector<Vec> yellow;
};

YinYangHalves yinYangHalves(double frame, double gapShare = 1.0 / 18);

} // namespace nubario::assets
