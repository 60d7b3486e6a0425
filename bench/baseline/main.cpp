// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The baseline the report measures the game against; built as nubario_floor,
// the one-widget floor. Both show the same credits for ten seconds first.

#include "bench/baseline/baseline_credits.h"
#include "bench/baseline/baseline_window.h"
#include "bench/baseline/floor_accessible.h"
#include "bench/baseline/floor_window.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    bool ok = false;
    if (NUBARIO_FLOOR) {
        nubario::bench::installFloorAccessibility();
        auto shown = std::make_unique<nubario::bench::FloorWindow>();
        ok = shown->files().ok();
        window = std::move(shown);
    } else {
        auto shown = std::make_unique<nubario::bench::BaselineWindow>();
        ok = shown->files().ok();
        window = std::move(shown);
    }
    if (!ok) {
        std::fputs("nubario_baseline: cannot write its picture files\n", stderr);
        return 1;
    }
    nubario::bench::showBaselineCredits([&window] { window->show(); });
    return QApplication::exec();
}
