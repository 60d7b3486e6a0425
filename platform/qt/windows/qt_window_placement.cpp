// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Where a window goes and how large the platform says it is: full screen,
// centred, its outer size from the frame the platform really reports.

#include "platform/qt/desktop/qt_x11.h"
#include "platform/qt/windows/qt_frame.h"
#include "platform/qt/windows/qt_twips.h"
#include "platform/qt/windows/qt_window_widget.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace nubario::platform {

namespace {

// X11 tiling window managers read the size hints when they manage a window,
// some of them late: sway under XWayland read them 20 ms after the window
// appeared. The fixed size is held this long once the window manager has
// answered the map.
constexpr int kSizeSettleMs = 500;
// A window manager that never tells its frame still gets the fixed size
// for this long after show().
constexpr int kSizeHoldLimitMs = 5000;
// How long after the size is let go a new frame still re-centres the window.
constexpr int kFrameFollowMs = 5000;

// How long after show() a full-screen window whose state the window manager
// rewrote without it is asked into full screen again, and how often: a
// player who leaves full screen later is not overruled.
constexpr int kFullScreenAnswerMs = 3000;
constexpr int kFullScreenAsks = 2;

// Wayland lets no client place its own windows: the compositor does.
bool clientsPlaceThemselves()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void QtWindowWidget::showAsDesigned()
{
    if (isShutDown()) {
        return;
    }
    winId();
    frameExtents_.watch(*windowHandle(), [this] { followFrame(); });
    // The pointer is drawn at the device pixel ratio of the window's screen.
    if (!pointerFollowsScreen_) {
        pointerFollowsScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { updatePointer(); });
    }
    updatePointer();
    if (!taskBarButton_) {
        askToSkipTaskBar(*windowHandle());
    }
    if (state_ == WindowState::Maximised && frame_ == Frame::None) {
        // Sized to the screen for a display without a window manager, and
        // full screen for every window manager and compositor, over panels.
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        showFullScreen();
        keepFullScreen();
        return;
    }
    if (state_ == WindowState::Maximised) {
        showMaximized();
        return;
    }
    // A fixed size at map tells tiling compositors and window managers to
    // float the window at its design size; it is let go once the window is
    // on screen, so the player may resize it.
    setMinimumSize(size());
    setMaximumSize(size());
    sizeHold_ = SizeHold::Held;
    QTimer::singleShot(kSizeHoldLimitMs, this, [this] { releaseSize(); });
    centreOnScreen();
    show();
    centreOnFrame_ = clientsPlaceThemselves();
}

TwipSize QtWindowWidget::outerSize() const
{
    return twipSize(size().grownBy(frame()));
}

FrameReport QtWindowWidget::frameReport() const
{
    const QWindow *window = windowHandle();
    if (!window) {
        return {};
    }
    if (window->isExposed()) {
        exposed_ = true;
    }
    return FrameReport{frameExtents_.extents(), window->frameMargins(), exposed_};
}

QMargins QtWindowWidget::frame() const
{
    if (frame_ == Frame::None) {
        return {};
    }
    return countedFrame(frameReport());
}

bool QtWindowWidget::frameKnown() const
{
    return frame_ == Frame::None || reportedFrame(frameReport()).has_value();
}

void QtWindowWidget::centreOnScreen()
{
    if (!clientsPlaceThemselves()) {
        return;
    }
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QMargins margins = frame();
    const QSize outer = size().grownBy(margins);
    // The client's own place: Qt's idea of the frame may lag behind the
    // window manager's.
    centredWith_ = margins;
    const QPoint client(area.x() + (area.width() - outer.width()) / 2 + margins.left(),
                        area.y() + (area.height() - outer.height()) / 2 + margins.top());
    setGeometry(QRect(client, size()));
}

void QtWindowWidget::releaseSizeOnceAnswered()
{
    // Mapped (exposed) and its frame told: the window manager has managed
    // the window and answered with its first configure.
    const QWindow *window = windowHandle();
    if (sizeHold_ != SizeHold::Held || !window || !window->isExposed() || !frameKnown()) {
        return;
    }
    sizeHold_ = SizeHold::Settling;
    // A Wayland compositor reads the hints with the first buffer, which this
    // paint sends; holding them longer lets mutter clamp the window to them,
    // and Qt 6.4 gives them without its own decorations.
    const int settle = clientsPlaceThemselves() ? kSizeSettleMs : 0;
    QTimer::singleShot(settle, this, [this] { releaseSize(); });
}

void QtWindowWidget::releaseSize()
{
    if (sizeHold_ == SizeHold::Released) {
        return;
    }
    sizeHold_ = SizeHold::Released;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTimer::singleShot(kFrameFollowMs, this, [this] { centreOnFrame_ = false; });
}

bool QtWindowWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    // A reparenting window manager has told the frame by the first paint;
    // others may move or resize the window once they know it.
    const bool placement = type == QEvent::Paint || type == QEvent::Move || type == QEvent::Resize;
    if (placement) {
        followFrame();
    }
    return handled;
}

void QtWindowWidget::followFrame()
{
    releaseSizeOnceAnswered();
    if (centreOnFrame_ && frameKnown() && frame() != centredWith_) {
        centreOnScreen();
    }
}

void QtWindowWidget::keepFullScreen()
{
    if (fullScreenKept_) {
        return;
    }
    fullScreenKept_ = true;
    // sway under XWayland, when loaded, was seen to write the window's state
    // at map without the full screen Qt had set before it.
    connect(windowHandle(), &QWindow::windowStateChanged, this,
            [this, asks = 0,
             answer = QDeadlineTimer(kFullScreenAnswerMs)](Qt::WindowState state) mutable {
                if (state == Qt::WindowFullScreen || state == Qt::WindowMinimized ||
                    answer.hasExpired() || asks == kFullScreenAsks) {
                    return;
                }
                ++asks;
                askFullScreenAgain(*windowHandle());
            });
}

} // namespace nubario::platform
