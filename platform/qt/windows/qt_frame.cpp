// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_frame.h"

#include "platform/qt/windows/qt_twips.h"

namespace nubario::platform {

namespace {
// Decides which frame margins count for a window; an empty answer from reportedFrame() makes
// countedFrame() fall back on designFrame().
constexpr int kDesignFrameSideTwips = 60;
constexpr int kDesignFrameTopTwips = 345;
} // namespace

std::optional<QMargins> reportedFrame(const FrameReport &report)
{
    if (report.windowManager) {
        return report.windowManager;
    }
    const QMargins &margins = report.platform;
    // Platform margins of all zeros may only mean that nothing has been told yet, so they count as
    // unknown; zeros from the window manager, returned above, count as a real frame.
    if (!report.exposed || margins.isNull()) {
        return std::nullopt;
    }
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
        return std::nullopt;
    }
    return margins;
}

QMargins designFrame()
{
    const int side = pixelEdge(kDesignFrameSideTwips);
    return QMargins(side, pixelEdge(kDesignFrameTopTwips), side, side);
}

} // namespace nubario::platform
