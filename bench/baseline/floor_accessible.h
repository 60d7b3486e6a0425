// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::bench {

// Shows the floor's balloons to the accessibility bus as images, so that the
// report presses them the way it presses the other programs'.
void installFloorAccessibility();

} // namespace nubario::bench
