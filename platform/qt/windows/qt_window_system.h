// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/desktop/qt_handler_tracker.h"
#include "platform/qt/windows/qt_accessibility.h"
#include "platform/qt/windows/qt_embedded_pictures.h"
#include "platform/qt/windows/qt_window.h"
#include "platform/window.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace nubario::platform {

// Creates the game's windows on Qt Widgets. Outlives every window it made.
class QtWindowSystem final : public WindowSystem {
public:
    explicit QtWindowSystem(const QtEmbeddedPictures &embedded) : embedded_(embedded)
    {
        installAccessibleInterfaces();
    }

    std::unique_ptr<Window> createWindow(const WindowDesign &design, WindowEvents &events) override
    {
        return createQtWindow(design, events);
    }

    std::unique_ptr<QtWindow> createQtWindow(const WindowDesign &design, WindowEvents &events);

    const QtHandlerTracker &tracker() const { return tracker_; }

    // Stops every window's timer and events, leaving them on screen: the
    // game must not go on behind a fatal error message.
    void freezeAll();

private:
    const QtEmbeddedPictures &embedded_;
    QtHandlerTracker tracker_;
    // Every window made; those already freed read as null.
    std::vector<QPointer<QtWindowWidget>> widgets_;
};

} // namespace nubario::platform
