// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "app/game_forms.h"
#include "flow/window_flow.h"
#include "platform/qt/desktop/qt_display_start.h"
#include "platform/qt/desktop/qt_font_config.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QtGlobal>

#include <memory>

int main(int argc, char *argv[])
{
    nubario::platform::boundFontConfiguration();
    // On X11, Qt's shared-memory backing store waits for the server before
    // painting over what it last showed, as a moving balloon does at every
    // tick; plain image requests are never waited for and cost a tick the
    // same instructions. Set by the player, the variable is left as it is.
    // workaround: plain image requests on X11, see qt_workarounds.h.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    const std::unique_ptr<QApplication> application = nubario::platform::openDisplay(argc, argv);
    nubario::platform::QtPlatform platform(*application);
    nubario::platform::Platform services = platform.services();
    nubario::flow::WindowFlow flow(services, nubario::app::createGameForm);
    nubario::app::startUp(flow);
    return QApplication::exec();
}
