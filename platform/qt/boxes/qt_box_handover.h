// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace nubario::platform {

// A message box whose answer ends its modal wait but leaves it on screen:
// whoever waits decides when it goes. Answers after the first are ignored.
class QtAnsweredBox final : public QMessageBox {
public:
    explicit QtAnsweredBox(QWidget *owner) : QMessageBox(owner) {}

    // Shows the box and runs its modal loop until it is answered, closed or
    // deleted.
    void waitForAnswer();
    // Takes the box off the screen, answered or not.
    void dismiss();

    void setVisible(bool visible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer();

    bool waiting_ = false;
    bool answered_ = false;
    std::function<void()> stopWaiting_;
};

// Hands the screen from one answered box to the box that follows it. When a
// box closes, the compositor hands the keyboard to the window under it, and
// on Wayland Qt then asks activation for that window (GNOME announces it as
// "is ready"); when the next box opens it takes the keyboard back. So an
// answered box stays up until the next one is on screen and has the
// keyboard, or at once when no box follows before the event loop runs again.
// workaround: box handover, see qt_workarounds.h.
class QtBoxHandover final : public QObject {
public:
    QtBoxHandover();
    ~QtBoxHandover() override;
    QtBoxHandover(const QtBoxHandover &) = delete;
    QtBoxHandover &operator=(const QtBoxHandover &) = delete;

    // Takes an answered box, whose caption it clears. `unowned` is the box itself when no window
    // owns it, for the handover to free; a box with an owner belongs to it.
    void keep(QtAnsweredBox &box, std::unique_ptr<QtAnsweredBox> unowned);

    // `next` is shown now: the kept box waits for it to be on screen.
    void handTo(QWidget &next);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void letGoWhenFocused();
    // Lets go once the events being delivered are over, unless another box
    // has been kept since.
    void letGoSoon();
    void letGo();

    QPointer<QtAnsweredBox> kept_;
    // Counts the boxes kept, so a late call meant for one leaves the next alone.
    unsigned keptCount_ = 0;
    std::unique_ptr<QtAnsweredBox> unowned_;
    QPointer<QWidget> next_;
    QPointer<QWindow> nextWindow_;
    bool nextExposed_ = false;
    QTimer settle_;
    QMetaObject::Connection focusWatch_;
};

} // namespace nubario::platform
