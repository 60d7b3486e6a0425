// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QGuiApplication>
#include <QString>

namespace nubario::platform {

// Whether the Qt platform plugin of that name speaks Wayland ("wayland",
// "wayland-egl" and the like).
inline bool isWaylandPlatform(const QString &platformName)
{
    return platformName.startsWith(QLatin1String("wayland"));
}

// Whether the running application speaks Wayland.
inline bool onWayland()
{
    return isWaylandPlatform(QGuiApplication::platformName());
}

} // namespace nubario::platform
