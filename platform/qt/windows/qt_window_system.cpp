// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_window_system.h"

namespace nubario::platform {

// Builds each window's widget and keeps a guarded pointer to it, so that freezeAll() can reach
// those that still exist.
std::unique_ptr<QtWindow> QtWindowSystem::createQtWindow(const WindowDesign &design,
                                                         WindowEvents &events)
{
    auto widget = std::make_unique<QtWindowWidget>(design, events, tracker_, embedded_);
    // Without this the list would grow with every window made.
    std::erase_if(widgets_, [](const QPointer<QtWindowWidget> &w) { return w.isNull(); });
    // Must come before the move below, which leaves `widget` null.
    widgets_.emplace_back(widget.get());
    return std::make_unique<QtWindow>(std::move(widget), tracker_);
}

void QtWindowSystem::freezeAll()
{
    for (const QPointer<QtWindowWidget> &widget : widgets_) {
        // Widgets freed since the last creation are still listed, as null.
        if (widget) {
            widget->freeze();
        }
    }
}

} // namespace nubario::platform
