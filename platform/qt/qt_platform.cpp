// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_platform.h"

#include "platform/qt/desktop/qt_program_identity.h"

#include <QApplication>

namespace nubario::platform {

// Takes the application only so that it exists when its settings are set.
void applyApplicationSettings(QApplication & /*application*/)
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Names the program to the window system (its class); the display name
    // stays unset, as it would turn every title into "title — name".
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    // Wayland compositors find the icon and the menu entry by this name; Qt
    // would otherwise send the executable's name, which need not match.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntry));
}

QtPlatform::QtPlatform(QApplication &application)
    : windows_(embedded_), messages_(&windows_.tracker()), events_(clock_),
      pictures_(messages_, &windows_)
{
    applyApplicationSettings(application);
}

Platform QtPlatform::services()
{
    return Platform{windows_, messages_, events_, clock_, random_, pictures_};
}

} // namespace nubario::platform
