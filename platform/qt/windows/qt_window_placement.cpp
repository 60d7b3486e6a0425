// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_window_placement.h"

#include "platform/qt/desktop/qt_wayland.h"
#include "platform/qt/desktop/qt_workarounds.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace nubario::platform {

namespace {

// Qt's rounding between its pixels and the X server's.
constexpr int kRoundingSlack = 1;

bool near(QPoint a, QPoint b)
{
    return std::abs(a.x() - b.x()) <= kRoundingSlack && std::abs(a.y() - b.y()) <= kRoundingSlack;
}

// The primary monitor's work area: where the player looks, which need not
// be the monitor holding (0, 0) that a new window starts on.
QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The X server's pixels of a point of Qt's: each screen keeps its native
// corner and scales from there.
QPoint nativePoint(QPoint logical)
{
    const QScreen *screen = QGuiApplication::screenAt(logical);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QPoint corner = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const QPointF offset = QPointF(logical - corner) * ratio;
    return corner + QPoint(static_cast<int>(std::lround(offset.x())),
                           static_cast<int>(std::lround(offset.y())));
}

} // namespace

bool clientsPlaceThemselves()
{
    return !onWayland();
}

QPoint centredClientPosition(const QRect &area, QSize size, const QMargins &frame)
{
    const QSize outer = size.grownBy(frame);
    const int left = std::max(area.x(), area.x() + (area.width() - outer.width()) / 2);
    const int top = std::max(area.y(), area.y() + (area.height() - outer.height()) / 2);
    return {left + frame.left(), top + frame.top()};
}

QtWindowPlacement::QtWindowPlacement(QWidget &window, Frame frame, WindowState state)
    : window_(window), frame_(frame), state_(state)
{
    moveSettle_.setSingleShot(true);
    connect(&moveSettle_, &QTimer::timeout, this, [this] { checkPlace(); });
}

void QtWindowPlacement::show()
{
    QWindow &handle = *window_.windowHandle();
    frameExtents_.watch(handle, [this] { followFrame(); });
    if (state_ == WindowState::Maximised && frame_ == Frame::None) {
        // Sized to the screen for a display without a window manager, and
        // full screen for every window manager and compositor, over panels.
        // workaround: credits over the whole screen, see qt_workarounds.h.
        window_.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window_.showFullScreen();
        keepFullScreen();
        return;
    }
    if (state_ == WindowState::Maximised) {
        window_.showMaximized();
        return;
    }
    // A fixed size at map tells tiling compositors and window managers to
    // float the window at its design size; it is let go once the window is
    // on screen, so the player may resize it.
    // workaround: fixed size at map, see qt_workarounds.h.
    window_.setMinimumSize(window_.size());
    window_.setMaximumSize(window_.size());
    sizeHold_ = SizeHold::Held;
    QTimer::singleShot(workaround::sizeHoldLimit, this, [this] { releaseSize(); });
    centre();
    window_.show();
    following_ = clientsPlaceThemselves();
}

void QtWindowPlacement::stop()
{
    following_ = false;
    moveSettle_.stop();
}

FrameReport QtWindowPlacement::frameReport() const
{
    const QWindow *window = window_.windowHandle();
    if (!window) {
        return {};
    }
    if (window->isExposed()) {
        exposed_ = true;
    }
    // The window manager speaks in the X server's pixels; a part of a
    // scaled pixel counts whole, so the title bar stays on screen.
    std::optional<QMargins> extents = frameExtents_.extents();
    if (extents) {
        const qreal ratio = window->devicePixelRatio();
        const auto scaled = [ratio](int native) {
            return static_cast<int>(std::ceil(native / ratio));
        };
        extents = QMargins(scaled(extents->left()), scaled(extents->top()),
                           scaled(extents->right()), scaled(extents->bottom()));
    }
    return FrameReport{extents, window->frameMargins(), exposed_};
}

QMargins QtWindowPlacement::frame() const
{
    if (frame_ == Frame::None) {
        return {};
    }
    return countedFrame(frameReport());
}

bool QtWindowPlacement::frameKnown() const
{
    return frame_ == Frame::None || reportedFrame(frameReport()).has_value();
}

// workaround: centred on the real frame, see qt_workarounds.h.
void QtWindowPlacement::centre()
{
    if (!clientsPlaceThemselves()) {
        return;
    }
    // The client's own place: Qt's idea of the frame may lag behind the
    // window manager's.
    centredWith_ = frame();
    size_ = window_.size();
    moveClientTo(centredClientPosition(workArea(), size_, centredWith_));
}

// workaround: moved without a size, see qt_workarounds.h.
void QtWindowPlacement::moveClientTo(QPoint client)
{
    asked_ = client;
    const QWindow *handle = window_.windowHandle();
    if (window_.isVisible() && handle && moveClientWindow(*handle, nativePoint(client))) {
        return;
    }
    window_.setGeometry(QRect(client, window_.size()));
}

void QtWindowPlacement::windowEvent(QEvent::Type type)
{
    // A reparenting window manager has told the frame by the first paint;
    // others may move or resize the window once they know it.
    switch (type) {
    case QEvent::Move:
        moved();
        break;
    case QEvent::Resize:
        resized();
        break;
    default:
        break;
    }
    followFrame();
}

void QtWindowPlacement::resized()
{
    if (following_ && window_.size() != size_) {
        following_ = false;
    }
}

void QtWindowPlacement::moved()
{
    // Judged once the moves have stopped: one the window manager sent
    // before it read the last request still comes after it.
    if (following_) {
        moveSettle_.start(workaround::moveSettle);
    }
}

// workaround: asked again where put elsewhere at map, see qt_workarounds.h.
void QtWindowPlacement::checkPlace()
{
    // Only a window manager that tells its frame is asked again: sway under
    // XWayland places a floating window itself, and a second ask, when the
    // machine was loaded, left the window's size fixed for good (black-box
    // case level1_keeps_a_resize_made_2_s_after_it_maps).
    if (!following_ || !frameExtents_.extents() || frame() != centredWith_ ||
        near(window_.geometry().topLeft(), asked_)) {
        return;
    }
    if (!sinceExposed_.isValid() || sinceExposed_.elapsed() > workaround::mapAnswer.count() ||
        askedAgain_) {
        // The player's move, or the window manager's last word.
        following_ = false;
        return;
    }
    // Enlightenment 0.25 maps a Static-gravity client at the place asked
    // for as if it were the frame's, a title bar too low, and honours the
    // same request once the window is mapped.
    askedAgain_ = true;
    moveClientTo(asked_);
}

// workaround: fixed size at map, see qt_workarounds.h.
void QtWindowPlacement::releaseSizeOnceAnswered()
{
    // Mapped (exposed) and its frame told: the window manager has managed
    // the window and answered with its first configure.
    const QWindow *window = window_.windowHandle();
    if (window && window->isExposed() && !sinceExposed_.isValid()) {
        sinceExposed_.start();
    }
    if (sizeHold_ != SizeHold::Held || !window || !window->isExposed() || !frameKnown()) {
        return;
    }
    sizeHold_ = SizeHold::Settling;
    // A Wayland compositor reads the hints with the first buffer, which this
    // paint sends; holding them longer lets mutter clamp the window to them,
    // and Qt 6.4 gives them without its own decorations.
    const std::chrono::milliseconds settle =
        clientsPlaceThemselves() ? workaround::sizeSettle : std::chrono::milliseconds{0};
    QTimer::singleShot(settle, this, [this] { releaseSize(); });
}

// workaround: fixed size at map, see qt_workarounds.h.
void QtWindowPlacement::releaseSize()
{
    if (sizeHold_ == SizeHold::Released) {
        return;
    }
    sizeHold_ = SizeHold::Released;
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The hold ends from a timer, often with a box up and nothing painted.
    // workaround: queued X requests sent, see qt_workarounds.h.
    sendQueuedX11Requests();
    QTimer::singleShot(workaround::frameFollow, this, [this] { following_ = false; });
}

// workaround: centred on the real frame, see qt_workarounds.h.
void QtWindowPlacement::followFrame()
{
    releaseSizeOnceAnswered();
    if (following_ && frameKnown() && frame() != centredWith_) {
        centre();
    }
}

// workaround: full screen asked again, see qt_workarounds.h.
void QtWindowPlacement::keepFullScreen()
{
    if (fullScreenKept_) {
        return;
    }
    fullScreenKept_ = true;
    // sway under XWayland, when loaded, was seen to write the window's state
    // at map without the full screen Qt had set before it.
    connect(window_.windowHandle(), &QWindow::windowStateChanged, this,
            [this, asks = 0,
             answer = QDeadlineTimer(workaround::fullScreenAnswer)](Qt::WindowState state) mutable {
                if (state == Qt::WindowFullScreen || state == Qt::WindowMinimized ||
                    answer.hasExpired() || asks == workaround::fullScreenAsks) {
                    return;
                }
                ++asks;
                askFullScreenAgain(*window_.windowHandle());
            });
}

} // namespace nubario::platform
