/*
 * Builds each window as a widget owned by a QtWindow, both given the window system's one handler
 * tracker.
 */
#include "platform/qt/qt_window_system.h"

namespace nubario::platform {

std::unique_ptr<QtWindow> QtWindowSystem::createQtWindow(const WindowDesign &design,
                                                         WindowEvents &events)
{
    return std::make_unique<QtWindow>(
        std::make_unique<QtWindowWidget>(design, events, tracker_, embedded_), tracker_);
}

} // namespace nubario::platform
