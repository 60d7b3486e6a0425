// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <memory>

class QApplication;

namespace nubario::platform {

// Creates the program's QApplication on the display Qt picks. Where Qt can
// connect to none (no display, a dead DISPLAY, a WAYLAND_DISPLAY nobody
// serves), or connects to one whose windows it cannot paint (an X server at
// depth 8), one Spanish line on stderr names the platforms tried with their
// displays and says how to get one, and the process ends with status 1: never
// Qt's own abort. `argc` and `argv` must outlive the application, as Qt's.
std::unique_ptr<QApplication> openDisplay(int &argc, char **argv);

} // namespace nubario::platform
