// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/windows/qt_window.h"
#include "platform/qt/windows/qt_window_system.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace nubario::testing {

// The Qt window system as the game sees it, keeping a weak handle on every
// window the game creates and the latest one, so a test or benchmark can
// reach the level window the rules opened.
class RecordingWindows final : public platform::WindowSystem {
public:
    explicit RecordingWindows(platform::QtWindowSystem &inner) : inner_(inner) {}
    std::unique_ptr<platform::Window> createWindow(const platform::WindowDesign &design,
                                                   platform::WindowEvents &events) override
    {
        auto window = inner_.createQtWindow(design, events);
        widgets.emplace_back(&window->widget());
        latest = window.get();
        return window;
    }

    std::vector<QPointer<QWidget>> widgets;
    platform::QtWindow *latest = nullptr;

private:
    platform::QtWindowSystem &inner_;
};

} // namespace nubario::testing
