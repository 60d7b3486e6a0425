// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMargins>
#include <QPoint>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <optional>

namespace nubario::platform {

// Window manager hints of X11 that Qt has no API for. Off X11 (Wayland,
// offscreen) each does nothing and reports nothing.

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's _NET_WM_STATE. Call it on
// a created, not yet mapped window: the window manager reads the property
// at map, and Qt merges its own states into what it finds there.
// workaround: off the task bar, see qt_workarounds.h.
void askToSkipTaskBar(const QWindow &window);

// Asks the window manager to put the mapped window in full screen again, as
// EWMH has a client ask for a mapped window (a _NET_WM_STATE message to the
// root): for a window manager that rewrote the state Qt set before the map
// without reading it.
// workaround: full screen asked again, see qt_workarounds.h.
void askFullScreenAgain(const QWindow &window);

// Moves the mapped window's client area to `native`, in the X server's
// pixels, without a word on its size: Qt's own move sends the size it last
// heard of, which undoes a resize the window manager has made meanwhile.
// False off X11.
// workaround: moved without a size, see qt_workarounds.h.
bool moveClientWindow(const QWindow &window, QPoint native);

// Sends what Qt has queued on its X connection. Qt 6.4 sends its queue when
// it next handles an X event or paints: a request made from a timer while
// nothing else happens (the size let go while a box waits for the player)
// stays queued until then.
// workaround: queued X requests sent, see qt_workarounds.h.
void sendQueuedX11Requests();

// Chooses how Qt sends its backing store to the X server; call it before
// the application object exists. Plain image requests are never waited for,
// while shared-memory images wait for the server at every painted frame; but
// on an X server whose default depth is 16 bits, Qt 6.4's plain path reads
// up to a scan-line unit past its backing image (an AddressSanitizer report
// in QBackingStore::flush). So plain requests (QT_XCB_NO_MITSHM=1) unless
// the X server's depth is other than 24 or 32 bits, or the player has set
// the variable.
// workaround: plain image requests on X11, see qt_workarounds.h.
void chooseX11ImageTransport();

// The frame the window manager says it draws around one window
// (_NET_FRAME_EXTENTS), once it has said so; Qt's own figure may still be the
// bare client then. Kept from the window's PropertyNotify events, so reading
// it never waits for the X server.
// workaround: frame from the window manager, see qt_workarounds.h.
class FrameExtentsWatch final : public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch() = default;
    ~FrameExtentsWatch() override;
    FrameExtentsWatch(const FrameExtentsWatch &) = delete;
    FrameExtentsWatch &operator=(const FrameExtentsWatch &) = delete;

    // Watches the created `window` from now on, reading what is set already;
    // `changed` runs after each change the window manager makes.
    void watch(const QWindow &window, std::function<void()> changed);
    std::optional<QMargins> extents() const { return extents_; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void read();

    std::uint32_t window_ = 0;
    std::optional<QMargins> extents_;
    std::function<void()> changed_;
};

// Has Qt ask the X server where a window is at each ConfigureNotify that a
// window manager sends it, instead of taking the position written in the
// event: IceWM 3.3 writes a message box's 19 px below where it put it, and
// a screen reader, which takes Qt's place, then presses beside the box's
// buttons. It costs one round trip per such event (a window manager's
// answer to a map or a move), none while the game plays. Does nothing off
// X11.
// workaround: window position asked of the server, see qt_workarounds.h.
class WindowPositionCheck final : public QAbstractNativeEventFilter {
public:
    WindowPositionCheck();
    ~WindowPositionCheck() override;
    WindowPositionCheck(const WindowPositionCheck &) = delete;
    WindowPositionCheck &operator=(const WindowPositionCheck &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool installed_ = false;
};

// The window a native event pressed a pointer button on, when it is an X11
// button press (what QAbstractNativeEventFilter is handed).
// workaround: press on a blocked window, see qt_workarounds.h.
std::optional<WId> x11ButtonPressWindow(const QByteArray &eventType, const void *message);

} // namespace nubario::platform
