// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Where a window goes and how large the platform says it is: full screen,
// centred, its outer size from the frame the platform really reports.

#include "platform/qt/qt_frame.h"
#include "platform/qt/qt_twips.h"
#include "platform/qt/qt_window_widget.h"
#include "platform/qt/qt_x11.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace nubario::platform {

namespace {

// A window manager tells its frame in a property, which brings the window
// no event when it comes or changes after the first paint: it is looked at
// again this often, for about two seconds after the window shows.
constexpr int kFramePollMs = 20;
constexpr int kFramePolls = 100;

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
    frameExtents_.watch(*windowHandle(), [this] { centreIfFrameKnown(); });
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
    sizeHeldForMap_ = true;
    centreOnScreen();
    show();
    centreOnFrame_ = !frameKnown();
    if (clientsPlaceThemselves()) {
        awaitFrame(kFramePolls);
    }
}

void QtWindowWidget::awaitFrame(int polls)
{
    QTimer::singleShot(kFramePollMs, this, [this, polls] {
        if (frameKnown() && frame() != centredFrame_) {
            centreOnFrame_ = false;
            centreOnScreen();
        }
        if (polls > 1) {
            awaitFrame(polls - 1);
        }
    });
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
    centredFrame_ = margins;
    const QSize outer = size().grownBy(margins);
    // The client's own place: Qt's idea of the frame may lag behind the
    // window manager's.
    const QPoint client(area.x() + (area.width() - outer.width()) / 2 + margins.left(),
                        area.y() + (area.height() - outer.height()) / 2 + margins.top());
    setGeometry(QRect(client, size()));
}

void QtWindowWidget::releaseSizeAfterMap()
{
    sizeHeldForMap_ = false;
    // After the frame that carried the fixed size has gone out: Wayland
    // compositors read it with the window's first buffer.
    QTimer::singleShot(0, this, [this] {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}

bool QtWindowWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && sizeHeldForMap_) {
        releaseSizeAfterMap();
    }
    // A reparenting window manager has told the frame by the first paint;
    // others may move or resize the window once they know it.
    if (type == QEvent::Paint || type == QEvent::Move || type == QEvent::Resize) {
        centreIfFrameKnown();
    }
    return handled;
}

void QtWindowWidget::centreIfFrameKnown()
{
    if (centreOnFrame_ && frameKnown()) {
        centreOnFrame_ = false;
        centreOnScreen();
    }
}

} // namespace nubario::platform
