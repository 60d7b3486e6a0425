// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The run the Qt benchmarks share: an application on the offscreen platform
// (unless one is chosen), the cases made at run time, then every registered
// benchmark. Returns the process's exit status.
#pragma once

#include <functional>

namespace nubario::bench {

int runOffscreenBenchmarks(int argc, char *argv[], const std::function<void()> &registerCases);

} // namespace nubario::bench
