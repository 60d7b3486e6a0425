// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The main of the Qt benchmarks whose cases register themselves.

#include "offscreen_run.h"

int main(int argc, char *argv[])
{
    return nubario::bench::runOffscreenBenchmarks(argc, argv, {});
}
