// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The hand-over from an answered box to the one that follows it, through
// each way it ends that the offscreen platform shows (it focuses every window
// it shows; box_handover_x11_test.cpp has the next box up without the focus);
// and the focus hold boxes put on the windows they block, two boxes
// at once and a box whose owner goes first.
#include "platform/qt/boxes/qt_box_handover.h"
#include "platform/qt/boxes/qt_box_in_front.h"
#include "tests/qt/box_handover_fixture.h"
#include "tests/qt/qt_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

using platform::QtAnsweredBox;
using platform::QtBoxHandover;
using platform::QtBoxInFront;

// Follows an answered box from keep() through handTo() to the moment it goes, then the flag that
// makes blocked windows refuse the focus. That flag goes on as soon as a QtBoxInFront is made and
// comes off only after the last hold has gone and the event loop has turned. Waits for the
// platform go through processUntil; turnEventLoop runs only what is already due, so a change seen
// right after it did not need a fresh wait.
TEST(BoxHandover, TheKeptBoxGoesOnceTheNextIsUpAndFocused)
{
    Handover h;
    h.handover.handTo(h.next);
    h.next.show();
    ASSERT_TRUE(processUntil([&] { return h.next.windowHandle()->isExposed(); }, 10.0));
    h.next.activateWindow();
    ASSERT_TRUE(processUntil(
        [&] { return QGuiApplication::focusWindow() == h.next.windowHandle(); }, 10.0));
    turnEventLoop();
    EXPECT_FALSE(h.keptUp());
}

TEST(BoxHandover, ANextBoxThatNeverComesOnScreenLetsTheKeptOneGoAfterTwoSeconds)
{
    Handover h;
    QElapsedTimer since;
    since.start();
    // The next box is never shown, so it can be neither exposed nor focused, and only the time
    // limit is left to end the wait.
    h.handover.handTo(h.next);
    turnEventLoop();
    // Naming a next box is what holds the kept one: with no handTo(), it is gone after these same
    // turns, as a test below shows.
    EXPECT_TRUE(h.keptUp());
    ASSERT_TRUE(processUntil([&] { return !h.keptUp(); }, 30.0));
    // Qt fires a coarse timer up to 5 % early.
    EXPECT_GE(since.elapsed(), 1900);
}

TEST(BoxHandover, AFocusChangeAfterTheNextBoxWasHiddenLetsTheKeptOneGo)
{
    Handover h;
    QWidget elsewhere;
    h.handover.handTo(h.next);
    // It was never shown, so this only marks it hidden; the event under test is the focus reaching
    // a third window.
    h.next.hide();
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(processUntil(
        [&] { return QGuiApplication::focusWindow() == elsewhere.windowHandle(); }, 10.0));
    turnEventLoop();
    EXPECT_FALSE(h.keptUp());
}

TEST(BoxHandover, AKeptBoxIsFreedAsItGoesWhetherAWindowOwnsItOrNot)
{
    {
        Handover h;
        turnEventLoop();
        EXPECT_FALSE(h.answered) << "no box followed: the handover frees what it was given";
    }
    QWidget owner;
    const QPointer<QtAnsweredBox> kept = new QtAnsweredBox(&owner);
    QtBoxHandover handover;
    kept->show();
    // The owner already deletes this box as its child, so no owning pointer is passed: a second
    // one would delete it twice.
    handover.keep(*kept, nullptr);
    turnEventLoop();
    // processEvents() leaves deleteLater() requests queued when no event loop is running, so they
    // are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept);
}

TEST(BoxHandover, AKeptBoxWhoseOwnerIsDestroyedFirstIsNotTouchedAgain)
{
    auto owner = std::make_unique<QWidget>();
    const QPointer<QtAnsweredBox> kept = new QtAnsweredBox(owner.get());
    QtBoxHandover handover;
    kept->show();
    handover.keep(*kept, nullptr);
    QWidget next;
    handover.handTo(next);
    next.show();
    // Destroys the kept box, a child of the owner, while the hand-over is still pending and before
    // the events of next.show() are all delivered.
    owner.reset();
    EXPECT_FALSE(kept);
    turnEventLoop();
    // Gives the handover another event on which it could reach for the freed box; getting through
    // both turns is what counts here.
    next.hide();
    turnEventLoop();
    EXPECT_TRUE(next.isHidden());
}

// ---- The focus hold on the windows a box blocks.

bool refusesFocus(const QWidget &widget)
{
    // Read from the QWindow, not the widget. windowHandle() is null until the widget has a native
    // window, so callers show it first.
    return widget.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

TEST(BoxInFront, TwoBoxesHoldTheFocusOffUntilTheLastOneGoes)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.windowHandle()->isExposed(); }, 10.0));
    QMessageBox first;
    QMessageBox second;
    first.show();
    auto firstHold = std::make_unique<QtBoxInFront>(first);
    EXPECT_TRUE(refusesFocus(window));
    second.show();
    auto secondHold = std::make_unique<QtBoxInFront>(second);
    // The older hold goes first, so the count of holds must matter and not the order in which they
    // were made.
    firstHold.reset();
    turnEventLoop();
    EXPECT_TRUE(refusesFocus(window)) << "let go while the second box is up";
    secondHold.reset();
    turnEventLoop();
    EXPECT_FALSE(refusesFocus(window));
}

TEST(BoxInFront, ABoxThatFollowsAtOnceKeepsTheHoldWithoutAGap)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.windowHandle()->isExposed(); }, 10.0));
    QMessageBox first;
    first.show();
    auto hold = std::make_unique<QtBoxInFront>(first);
    first.hide();
    // Lifting the flag waits for the event loop, which is not turned until the second hold exists;
    // the pending release must then find that hold and leave the flag on.
    hold.reset();
    EXPECT_TRUE(refusesFocus(window)) << "offered the focus while the box's closing is delivered";
    QMessageBox second;
    second.show();
    hold = std::make_unique<QtBoxInFront>(second);
    turnEventLoop();
    EXPECT_TRUE(refusesFocus(window)) << "offered the focus between the boxes";
    hold.reset();
    turnEventLoop();
    EXPECT_FALSE(refusesFocus(window));
}

TEST(BoxInFront, AWindowModalBoxHoldsOnlyItsOwner)
{
    QWidget owner;
    QWidget other;
    owner.show();
    other.show();
    ASSERT_TRUE(processUntil(
        [&] { return owner.windowHandle()->isExposed() && other.windowHandle()->isExposed(); },
        10.0));
    auto *box = new QMessageBox(&owner);
    // Set before show(), as Qt applies a change of modality only when a widget is next shown.
    // Window modality blocks the box's parent, not unrelated windows.
    box->setWindowModality(Qt::WindowModal);
    box->show();
    {
        // The scope ends the hold while the box is still on screen, so it is the end of the hold
        // that gives the owner its focus back.
        const QtBoxInFront hold(*box);
        EXPECT_TRUE(refusesFocus(owner));
        EXPECT_FALSE(refusesFocus(other));
    }
    turnEventLoop();
    EXPECT_FALSE(refusesFocus(owner));
}

TEST(BoxInFront, ABoxWhoseOwnerIsDestroyedFirstLeavesTheOtherWindowsAlone)
{
    QWidget other;
    other.show();
    auto owner = std::make_unique<QWidget>();
    owner->show();
    ASSERT_TRUE(processUntil(
        [&] { return owner->windowHandle()->isExposed() && other.windowHandle()->isExposed(); },
        10.0));
    auto *box = new QMessageBox(owner.get());
    box->setWindowModality(Qt::WindowModal);
    box->show();
    auto hold = std::make_unique<QtBoxInFront>(*box);
    // The owner takes its box along; the hold outlives both.
    owner.reset();
    other.activateWindow();
    ASSERT_TRUE(
        processUntil([&] { return QGuiApplication::focusWindow() == other.windowHandle(); }, 10.0));
    // Lets anything the hold does on a focus change run before the focus is checked a second time.
    turnEventLoop();
    EXPECT_EQ(QGuiApplication::focusWindow(), other.windowHandle())
        << "the focus was taken for a box that is gone";
    // The hold is destroyed with its box and the blocked window already gone, and must reach for
    // neither.
    hold.reset();
    turnEventLoop();
    EXPECT_FALSE(refusesFocus(other));
}

} // namespace
} // namespace nubario::testing
