// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "app/game_forms.h"
#include "flow/window_flow.h"
#include "platform/qt/qt_font_config.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_x11.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    nubario::platform::useOwnFontConfiguration();
    nubario::platform::chooseX11ImageTransport();
    QApplication application(argc, argv);
    nubario::platform::QtPlatform platform(application);
    nubario::platform::Platform services = platform.services();
    nubario::flow::WindowFlow flow(services, nubario::app::createGameForm);
    nubario::app::startUp(flow);
    return QApplication::exec();
}
