// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "app/game_forms.h"
#include "flow/window_flow.h"
#include "platform/qt/desktop/qt_display_start.h"
#include "platform/qt/desktop/qt_font_config.h"
#include "platform/qt/desktop/qt_x11.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

#include <memory>

// Makes the font and X11 settings before opening the display, then stacks platform, services and
// window flow on it and runs the event loop.
int main(int argc, char *argv[])
{
    nubario::platform::boundFontConfiguration();
    // workaround: plain image requests on X11, see qt_workarounds.h.
    nubario::platform::chooseX11ImageTransport();
    // Declared before the platform and the flow, so it is destroyed after them.
    const std::unique_ptr<QApplication> application = nubario::platform::openDisplay(argc, argv);
    nubario::platform::QtPlatform platform(*application);
    nubario::platform::Platform services = platform.services();
    nubario::flow::WindowFlow flow(services, nubario::app::createGameForm);
    nubario::app::startUp(flow);
    // Blocks until the loop ends; its result becomes the exit code.
    return QApplication::exec();
}
