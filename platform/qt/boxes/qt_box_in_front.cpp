// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/boxes/qt_box_in_front.h"

#include "platform/qt/desktop/qt_workarounds.h"
#include "platform/qt/desktop/qt_x11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>

namespace nubario::platform {

namespace {

// Boxes that hold a window's focus off, counted on the window itself.
constexpr char kFocusHolds[] = "nubarioFocusHolds";

// While a window is blocked it does not accept the focus: X11 window
// managers then leave the focus on the box, and Qt asks no activation for
// it (it did on Wayland whenever the compositor gave it the keyboard).
// workaround: box keeps the focus, see qt_workarounds.h.
void holdFocusOff(QWindow &window, int change)
{
    const int holds = window.property(kFocusHolds).toInt() + change;
    window.setProperty(kFocusHolds, holds);
    if ((holds > 0) != window.flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
        window.setFlag(Qt::WindowDoesNotAcceptFocus, holds > 0);
    }
}

bool holdsFocusOff(const QWindow &window)
{
    return window.property(kFocusHolds).toInt() > 0;
}

QtMessageHandler previousMessageHandler = nullptr;

// When an answered box that is still up loses the keyboard to the box that
// follows, Qt 6.4's xcb plugin relays the focus to the window both block
// (QXcbWindow::relayFocusToModalWindow: isWindowBlocked names the boxes'
// common owner as the blocking window), which refuses it on purpose, and
// warns of the refusal at every such handover (sway under XWayland). The
// warning for a window held off the focus is dropped; any other goes on.
// workaround: refused activation warning, see qt_workarounds.h.
void dropRefusedActivations(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (type == QtWarningMsg && isRefusedActivationOfAHeldWindow(message)) {
        return;
    }
    if (previousMessageHandler) {
        previousMessageHandler(type, context, message);
    }
}

void dropRefusedActivationsOnce()
{
    static const bool installed = [] {
        previousMessageHandler = qInstallMessageHandler(dropRefusedActivations);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace

bool isRefusedActivationOfAHeldWindow(const QString &message)
{
    if (!message.startsWith(QLatin1String("requestActivate() called for ")) ||
        !message.contains(QLatin1String("Qt::WindowDoesNotAcceptFocus"))) {
        return false;
    }
    // QDebug names a window by its address.
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&message](const QWindow *window) {
        const QString address =
            QStringLiteral("(0x%1,").arg(reinterpret_cast<quintptr>(window), 0, 16);
        return holdsFocusOff(*window) && message.contains(address);
    });
}

QtBoxInFront::QtBoxInFront(QWidget &box) : box_(&box)
{
    dropRefusedActivationsOnce();
    if (QWidget *parent = box.parentWidget()) {
        owner_ = parent->window()->windowHandle();
    }
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && (!owner_ || window == owner_)) {
            held_.emplace_back(window);
            holdFocusOff(*window, +1);
        }
    }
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
    // Let go once the events of the box's closing are over: a box that
    // follows at once takes its own hold first, so the window is never
    // offered the focus between the two.
    for (const QPointer<QWindow> &window : held_) {
        if (window) {
            QTimer::singleShot(0, window, [window] {
                if (window) {
                    holdFocusOff(*window, -1);
                }
            });
        }
    }
}

bool QtBoxInFront::nativeEventFilter(const QByteArray &eventType, void *message,
                                     qintptr * /*result*/)
{
    // Qt drops a press on a blocked window without a word; the window
    // manager may have raised it all the same.
    // workaround: press on a blocked window, see qt_workarounds.h.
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
    if (!window || !box_ || !box_->isVisible() || window == box_->windowHandle()) {
        return false;
    }
    return !owner_ || window == owner_;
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
        box_->raise();
        box_->activateWindow();
        QTimer::singleShot(workaround::activationAnswer, this, [this] { mapAgainIfStillBehind(); });
    });
}

void QtBoxInFront::mapAgainIfStillBehind()
{
    // A window told not to take the focus may have it all the same without
    // Qt hearing of it (sway under XWayland): anything but the box counts.
    if (!box_ || !box_->isVisible() || QGuiApplication::focusWindow() == box_->windowHandle()) {
        return;
    }
    // Refused: Qt 6.4 signs a Wayland activation with the serial of the
    // button's release, which mutter refuses, and sway only marks the window
    // urgent, on Wayland and X11 alike. A box shown anew gets the focus and
    // the top as any new dialog of the focused window does. QWidget's own
    // setVisible, not QDialog's, which would end the box's event loop.
    // workaround: box shown anew, see qt_workarounds.h.
    box_->QWidget::setVisible(false);
    box_->QWidget::setVisible(true);
    box_->activateWindow();
}

} // namespace nubario::platform
