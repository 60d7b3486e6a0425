// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QByteArray>
#include <QMargins>
#include <QWindow>

#include <optional>

namespace nubario::platform {

// Window manager hints of X11 that Qt has no API for. Off X11 (Wayland,
// offscreen) each does nothing and reports nothing.

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's _NET_WM_STATE. Call it on
// a created, not yet mapped window: the window manager reads the property
// at map, and Qt merges its own states into what it finds there.
void askToSkipTaskBar(const QWindow &window);

// The frame the window manager says it draws (_NET_FRAME_EXTENTS), once it
// has said so; Qt's own figure may still be the bare client then.
std::optional<QMargins> frameExtents(const QWindow &window);

// The window a native event pressed a pointer button on, when it is an X11
// button press (what QAbstractNativeEventFilter is handed).
std::optional<WId> x11ButtonPressWindow(const QByteArray &eventType, const void *message);

} // namespace nubario::platform
