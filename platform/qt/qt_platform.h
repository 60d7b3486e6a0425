// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/platform.h"
#include "platform/qt/boxes/qt_message_boxes.h"
#include "platform/qt/desktop/qt_event_loop.h"
#include "platform/qt/desktop/qt_x11.h"
#include "platform/qt/qt_picture_files.h"
#include "platform/qt/windows/qt_embedded_pictures.h"
#include "platform/qt/windows/qt_window_system.h"
#include "platform/system/seeded_random.h"
#include "platform/system/system_clock.h"

class QApplication;

namespace nubario::platform {

// Application-wide settings the game relies on: the game alone decides when
// the program ends, no display name is appended to window titles, and the
// window system can tell the program's desktop entry.
void applyApplicationSettings(QApplication &application);

// Every service the game runs on, on Qt. Create it after the QApplication
// and keep it until the game is gone.
class QtPlatform {
public:
    explicit QtPlatform(QApplication &application);
    QtPlatform(const QtPlatform &) = delete;
    QtPlatform &operator=(const QtPlatform &) = delete;

    Platform services();

    QtWindowSystem &windows() { return windows_; }
    QtMessageBoxes &messages() { return messages_; }

private:
    SystemClock clock_;
    SeededRandom random_;
    // Before any window, so each window's first place is the server's.
    // workaround: window position asked of the server, see qt_workarounds.h.
    WindowPositionCheck positionCheck_;
    QtEmbeddedPictures embedded_;
    QtWindowSystem windows_;
    QtMessageBoxes messages_;
    QtEventLoop events_;
    QtPictureFiles pictures_;
};

} // namespace nubario::platform
