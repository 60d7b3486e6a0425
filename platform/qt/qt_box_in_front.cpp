// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_box_in_front.h"

#include "platform/qt/qt_x11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace nubario::platform {

QtBoxInFront::QtBoxInFront(QWidget &box) : box_(&box)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
        if (blocks(focus)) {
            bringBackSoon();
        }
    });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QtBoxInFront::~QtBoxInFront()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool QtBoxInFront::nativeEventFilter(const QByteArray &eventType, void *message,
                                     qintptr * /*result*/)
{
    // Qt drops a press on a blocked window without a word; the window
    // manager may have raised it all the same.
    if (const auto pressed = x11ButtonPressWindow(eventType, message)) {
        for (const QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && window->winId() == *pressed && blocks(window)) {
                bringBackSoon();
            }
        }
    }
    return false;
}

bool QtBoxInFront::blocks(const QWindow *window) const
{
    if (!window || !box_ || !box_->isVisible()) {
        return false;
    }
    const QWindow *own = box_->windowHandle();
    if (window == own) {
        return false;
    }
    if (box_->windowModality() == Qt::ApplicationModal) {
        return true;
    }
    return own && window == own->transientParent();
}

void QtBoxInFront::bringBackSoon()
{
    // After the focus change or press is handled: activating from inside
    // it would be undone by the rest of its delivery.
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (!box_ || !box_->isVisible()) {
            return;
        }
        ++broughtBack_;
        box_->raise();
        box_->activateWindow();
    });
}

} // namespace nubario::platform
