// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "offscreen_run.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace nubario::bench {

// Runs benchmarks inside a Qt application; the platform must be chosen before QApplication is
// constructed, and the cases registered before the run.
int runOffscreenBenchmarks(int argc, char *argv[], const std::function<void()> &registerCases)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (registerCases) {
        registerCases();
    }
    // QApplication has already taken its own options out of argv, so what neither library knows
    // ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace nubario::bench
