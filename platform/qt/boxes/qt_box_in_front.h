// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace nubario::platform {

// Keeps an open modal box in front of the windows it blocks, for as long as
// it lives. Some window managers and compositors raise a blocked window and
// give it the keyboard focus when it is clicked (KWin, xfwm4, sway, nested
// mutter on Wayland): keys then reach nothing and the box may be hidden.
// The blocked windows ask not to be given the focus (X11 window managers
// heed it) until the events of the box's closing are over, so a box that
// follows at once keeps them blocked without a gap. Whenever a blocked
// window becomes the focus window all the same, or is pressed on X11, the
// box is raised and asks for the activation again, on Wayland for its own
// surface; a window manager that refuses it (mutter on Wayland, sway) sees
// the box shown anew, as a new dialog of the window it has just focused.
// Whether `message` is Qt's warning that a window held off the focus by an
// open box refused an activation: the refusal the hold is for.
bool isRefusedActivationOfAHeldWindow(const QString &message);

class QtBoxInFront final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit QtBoxInFront(QWidget &box);
    ~QtBoxInFront() override;
    QtBoxInFront(const QtBoxInFront &) = delete;
    QtBoxInFront &operator=(const QtBoxInFront &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool blocks(const QWindow *window) const;
    void bringBackSoon();
    void mapAgainIfStillBehind();

    QPointer<QWidget> box_;
    // The window a window-modal box blocks; none for an application-modal one.
    QPointer<QWindow> owner_;
    // The windows told not to take the focus while the box is up.
    std::vector<QPointer<QWindow>> held_;
    bool pending_ = false;
};

} // namespace nubario::platform
