// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QMargins>

#include <optional>

namespace nubario::platform {

// What the platform has said about a decorated window's frame so far.
struct FrameReport {
    // The window manager's own word (_NET_FRAME_EXTENTS on X11).
    std::optional<QMargins> windowManager;
    // QWindow::frameMargins(): on X11 read from the window tree, under Qt's
    // own Wayland decorations their margins, under a Wayland compositor's
    // decorations nothing.
    QMargins platform;
    // Whether the window has been on screen: before that no platform
    // reports its real frame.
    bool exposed = false;
};

// The frame the platform really reports, or nothing while it is not known:
// the window manager's word whenever it has given it; else the platform's
// margins once the window has been exposed, unless they are no frame at all
// or not a frame (a margin below zero).
// workaround: frame from the window manager, see qt_workarounds.h.
std::optional<QMargins> reportedFrame(const FrameReport &report);

// The frame and title bar to count while the real one is not known: 60
// twips at the left, right and bottom, 345 at the top.
QMargins designFrame();

inline QMargins countedFrame(const FrameReport &report)
{
    return reportedFrame(report).value_or(designFrame());
}

} // namespace nubario::platform
