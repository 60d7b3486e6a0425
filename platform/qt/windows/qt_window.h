// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/desktop/qt_handler_tracker.h"
#include "platform/qt/windows/qt_window_widget.h"
#include "platform/window.h"

#include <memory>

namespace nubario::platform {

// The game's handle on one window. The widget it owns may outlive it for a
// moment: destroying the handle while one of the widget's handlers is still
// on the stack hands the widget to the tracker instead of freeing it.
class QtWindow final : public Window {
public:
    QtWindow(std::unique_ptr<QtWindowWidget> widget, QtHandlerTracker &tracker);
    ~QtWindow() override;
    QtWindow(const QtWindow &) = delete;
    QtWindow &operator=(const QtWindow &) = delete;

    void show() override { widget_->showAsDesigned(); }
    void close() override { widget_->shutDown(); }
    TwipSize outerSize() const override { return widget_->outerSize(); }
    Label &label(std::size_t controlIndex) override { return widget_->label(controlIndex); }
    ImageControl &image(std::size_t controlIndex) override { return widget_->image(controlIndex); }

    QtWindowWidget &widget() const { return *widget_; }

private:
    std::unique_ptr<QtWindowWidget> widget_;
    QtHandlerTracker &tracker_;
};

} // namespace nubario::platform
