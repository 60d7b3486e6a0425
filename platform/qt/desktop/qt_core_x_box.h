// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <string>
#include <vector>

namespace nubario::platform {

// A message box drawn by the X server itself, through the core protocol: a
// window titled `title` with `lines` in the server's own "fixed" font, black
// on white, for an X display that Qt cannot paint on. Shows it on the
// display named by `display` (as DISPLAY names one) and returns once a key
// or a mouse button is pressed in it, or it is closed; returns at once when
// the display or the font cannot be had. The lines are Latin-1, as the core
// font's encoding is.
void showCoreXBox(const std::string &display, const std::string &title,
                  const std::vector<std::string> &lines);

} // namespace nubario::platform
