// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/boxes/qt_box_handover.h"

#include "platform/qt/desktop/qt_workarounds.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>

namespace nubario::platform {

void QtAnsweredBox::waitForAnswer()
{
    QEventLoop loop;
    stopWaiting_ = [&loop] { loop.exit(); };
    // A box deleted with its owner ends the wait too.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    const QPointer<QtAnsweredBox> alive(this);
    waiting_ = true;
    answered_ = false;
    winId();
    windowHandle()->installEventFilter(this);
    show();
    if (waiting_) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (alive) {
        waiting_ = false;
        stopWaiting_ = nullptr;
    }
}

void QtAnsweredBox::dismiss()
{
    answered_ = false;
    QMessageBox::setVisible(false);
}

void QtAnsweredBox::setVisible(bool visible)
{
    if (!visible && waiting_) {
        answer();
        return;
    }
    if (!visible && answered_) {
        return;
    }
    QMessageBox::setVisible(visible);
}

bool QtAnsweredBox::eventFilter(QObject *watched, QEvent *event)
{
    // Every answer closes the box's window: a button, a key, the close box.
    // A window that accepts its close is destroyed, visible or not.
    if (event->type() == QEvent::Close && watched == windowHandle() && (waiting_ || answered_)) {
        event->ignore();
        if (waiting_) {
            answer();
        }
        return true;
    }
    return QMessageBox::eventFilter(watched, event);
}

void QtAnsweredBox::answer()
{
    waiting_ = false;
    answered_ = true;
    stopWaiting_();
}

QtBoxHandover::QtBoxHandover()
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &QtBoxHandover::letGo);
}

QtBoxHandover::~QtBoxHandover()
{
    letGo();
}

void QtBoxHandover::keep(QtAnsweredBox &box, std::unique_ptr<QtAnsweredBox> unowned)
{
    letGo();
    kept_ = &box;
    unowned_ = std::move(unowned);
    // KWin (X11 and Wayland) names a window that maps with the caption of
    // another still mapped "caption <2>", for as long as it lives: the box
    // that follows must find the caption free. Not empty: Qt titles a window
    // without a title after the program.
    // workaround: answered box gives up its caption, see qt_workarounds.h.
    box.setWindowTitle(QStringLiteral(" "));
    // Runs in the next event loop to run: the one of a box that follows at
    // once has taken the handover by then.
    ++keptCount_;
    QTimer::singleShot(0, this, [this, count = keptCount_] {
        if (count == keptCount_ && !next_) {
            letGo();
        }
    });
}

void QtBoxHandover::handTo(QWidget &next)
{
    if (!kept_) {
        return;
    }
    next_ = &next;
    // The platform window exists from now on, so its first exposure is seen.
    next.winId();
    nextWindow_ = next.windowHandle();
    nextExposed_ = false;
    if (nextWindow_) {
        nextWindow_->installEventFilter(this);
    }
    focusWatch_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                          [this] { letGoWhenFocused(); });
    settle_.start(workaround::onScreenLimit);
}

bool QtBoxHandover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == nextWindow_ && event->type() == QEvent::Expose && nextWindow_->isExposed() &&
        !nextExposed_) {
        nextExposed_ = true;
        settle_.start(workaround::focusSettle);
        // After the exposure is handled, so the next box's first frame is out.
        QTimer::singleShot(0, this, [this] { letGoWhenFocused(); });
    }
    if (watched == nextWindow_ && event->type() == QEvent::Hide) {
        letGoSoon();
    }
    return false;
}

void QtBoxHandover::letGoWhenFocused()
{
    if (!kept_) {
        return;
    }
    if (!next_ || !next_->isVisible()) {
        letGo();
        return;
    }
    if (nextExposed_ && QGuiApplication::focusWindow() == nextWindow_) {
        // After the focus change is delivered, so the keyboard is the next
        // box's before the kept one goes.
        letGoSoon();
    }
}

void QtBoxHandover::letGoSoon()
{
    QTimer::singleShot(0, this, [this, count = keptCount_] {
        if (count == keptCount_) {
            letGo();
        }
    });
}

void QtBoxHandover::letGo()
{
    settle_.stop();
    disconnect(focusWatch_);
    if (nextWindow_) {
        nextWindow_->removeEventFilter(this);
    }
    next_ = nullptr;
    nextWindow_ = nullptr;
    nextExposed_ = false;
    if (kept_) {
        kept_->dismiss();
        if (!unowned_) {
            kept_->deleteLater();
        }
    }
    kept_ = nullptr;
    unowned_.reset();
}

} // namespace nubario::platform
