// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_window.h"

namespace nubario::platform {

QtWindow::QtWindow(std::unique_ptr<QtWindowWidget> widget, QtHandlerTracker &tracker)
    : widget_(std::move(widget)), tracker_(tracker)
{
}

QtWindow::~QtWindow()
{
    widget_->shutDown();
    tracker_.retire(std::move(widget_));
}

} // namespace nubario::platform
