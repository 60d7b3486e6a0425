// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "app/window_flow.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    nubario::platform::QtPlatform platform(application);
    nubario::platform::Platform services = platform.services();
    nubario::app::WindowFlow flow(services);
    flow.startUp();
    return QApplication::exec();
}
