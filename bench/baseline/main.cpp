// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    nubario::bench::BaselineWindow window;
    window.show();
    return QApplication::exec();
}
