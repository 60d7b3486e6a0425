// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/desktop/qt_x11.h"
#include "platform/qt/windows/qt_frame.h"
#include "platform/window_design.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

class QWidget;

namespace nubario::platform {

// Wayland lets no client place its own windows: the compositor does.
bool clientsPlaceThemselves();

// Where the client area of a window of `size` with `frame` goes so that the
// whole window stands centred in `area`; a window larger than the area keeps
// its top-left corner, title bar included, inside it.
QPoint centredClientPosition(const QRect &area, QSize size, const QMargins &frame);

// Where one top-level window goes and the frame the platform says it has.
// A window shown full screen covers the primary monitor; any other opens
// centred on the primary monitor's work area, whichever monitor holds
// (0, 0), with a fixed size until the window manager has answered the map.
// It is centred again when the window manager tells a new frame, a while
// after the map, and asked once more where a window manager put it
// elsewhere at map; but only moved, never resized, and not at all once the
// player has moved or resized it.
class QtWindowPlacement final : public QObject {
public:
    QtWindowPlacement(QWidget &window, Frame frame, WindowState state);

    // Shows the window as designed; its native window exists by then.
    void show();
    // At each word of the window system on the window: a paint, a move, a
    // resize.
    void windowEvent(QEvent::Type type);
    // No more placing: the window is going.
    void stop();

    // The frame counted in the outer size: the real one once the platform
    // reports it, the design's until then; none for a frameless window.
    QMargins frame() const;

private:
    FrameReport frameReport() const;
    bool frameKnown() const;
    void centre();
    void moveClientTo(QPoint client);
    // Lets the fixed size go once the window manager has answered the map.
    void releaseSizeOnceAnswered();
    void releaseSize();
    void followFrame();
    void moved();
    // Once the moves have settled: asks once more when the window manager
    // put the window elsewhere at map, and stops following a window the
    // player moved.
    void checkPlace();
    void resized();
    // Asks full screen again when the window manager's first answers drop it.
    void keepFullScreen();

    QWidget &window_;
    const Frame frame_;
    const WindowState state_;
    FrameExtentsWatch frameExtents_;
    // Set from show() until a while after the fixed size is let go, and as
    // long as the player has neither moved nor resized the window.
    bool following_ = false;
    QMargins centredWith_;
    // Where the client area was last asked to go, and at what size.
    QPoint asked_;
    QSize size_;
    // Whether a window manager that put the window elsewhere than asked
    // has been asked once more, and since when the window is on screen.
    bool askedAgain_ = false;
    QElapsedTimer sinceExposed_;
    QTimer moveSettle_;
    // From show() until the window manager has answered the map and a
    // short settle has passed: min = max size.
    enum class SizeHold { Released, Held, Settling };
    SizeHold sizeHold_ = SizeHold::Released;
    bool fullScreenKept_ = false;
    // Latched once the window has been exposed.
    mutable bool exposed_ = false;
};

} // namespace nubario::platform
