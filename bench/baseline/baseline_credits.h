// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QWidget>

#include <functional>

namespace nubario::bench {

// What a bare Qt program shows at start for the same ten seconds as the
// game's credits: a frameless full-screen window with five labels of the
// same texts and fonts. Calls `then` once it is gone.
void showBaselineCredits(std::function<void()> then);

} // namespace nubario::bench
