/*
 * Makes the game's windows behind the WindowSystem interface, all of them sharing one handler
 * tracker and one set of embedded pictures.
 */
#pragma once

#include "platform/qt/qt_embedded_pictures.h"
#include "platform/qt/qt_handler_tracker.h"
#include "platform/qt/qt_window.h"
#include "platform/window.h"

#include <memory>

namespace nubario::platform {

// Creates the game's windows on Qt Widgets. Outlives every window it made.
class QtWindowSystem final : public WindowSystem {
public:
    explicit QtWindowSystem(const QtEmbeddedPictures &embedded) : embedded_(embedded) {}

    std::unique_ptr<Window> createWindow(const WindowDesign &design, WindowEvents &events) override
    {
        return createQtWindow(design, events);
    }

    std::unique_ptr<QtWindow> createQtWindow(const WindowDesign &design, WindowEvents &events);

    const QtHandlerTracker &tracker() const { return tracker_; }

private:
    // Held by reference, so the pictures must outlive this object.
    const QtEmbeddedPictures &embedded_;
    // Each widget opens a scope on it around every tick, press or close request it delivers.
    QtHandlerTracker tracker_;
};

} // namespace nubario::platform
