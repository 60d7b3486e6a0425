// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace nubario::platform {

// Keeps an open modal box in front of the windows it blocks, for as long as
// it lives. Some window managers and compositors raise a blocked window and
// give it the keyboard focus when it is clicked (KWin, xfwm4, sway): keys
// then reach nothing and the box may be hidden. Whenever a blocked window
// becomes the focus window, or is pressed on X11, the box is raised and asks
// for the activation again (on Wayland for its own surface).
class QtBoxInFront final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit QtBoxInFront(QWidget &box);
    ~QtBoxInFront() override;
    QtBoxInFront(const QtBoxInFront &) = delete;
    QtBoxInFront &operator=(const QtBoxInFront &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Times the box was brought back.
    int broughtBack() const { return broughtBack_; }

private:
    bool blocks(const QWindow *window) const;
    void bringBackSoon();

    QPointer<QWidget> box_;
    bool pending_ = false;
    int broughtBack_ = 0;
};

} // namespace nubario::platform
