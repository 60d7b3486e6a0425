// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_window.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    nubario::bench::BaselineWindow window;
    if (!window.files().ok()) {
        std::fputs("nubario_baseline: cannot write its picture files\n", stderr);
        return 1;
    }
    window.show();
    return QApplication::exec();
}
