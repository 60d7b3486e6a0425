// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Mouse presses through the window system layer: real hit-testing, stacking
// and double clicks.
#include "level/level_design.h"
#include "tests/qt/qt_test_support.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

namespace nubario::testing {
namespace {

// Gives each test a shown level one window and sends clicks to its native window, so that they
// take the same way as real input. The recorder collects what the window reports, and clickAt()
// reduces that to one press or none.
class WindowInput : public ::testing::Test, protected QtWindowsFixture {
protected:
    void SetUp() override
    {
        // Clicks need a native window that is on screen, so each test starts only after the
        // expose. A fatal failure here makes GoogleTest skip the test body.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(handle()));
    }

    // Looked up on each call and not stored, because a test may replace the window and with it the
    // handle.
    QWindow *handle() const { return window->widget().windowHandle(); }

    // Clicks at a point of the client area, in pixels, and returns what the
    // window reported for it.
    std::optional<RecordingEvents::Press> clickAt(QPoint pixel,
                                                  Qt::MouseButton button = Qt::LeftButton,
                                                  Qt::KeyboardModifiers modifiers = {})
    {
        // Earlier presses are dropped first, so an empty list afterwards means that this very
        // click reported nothing.
        events.presses.clear();
        QTest::mouseClick(handle(), button, modifiers, pixel);
        if (events.presses.empty()) {
            return std::nullopt;
        }
        // A click is a press and a release, and exactly one report may come of it. A second entry
        // would mean that the release, or another control underneath, was reported too.
        EXPECT_EQ(events.presses.size(), 1u);
        return events.presses.front();
    }

    QPoint centreOf(std::size_t controlIndex) const
    {
        // The geometry is relative to the client area, which is also what QTest expects for a
        // point in a window.
        return window->widget().image(controlIndex).geometry().center();
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the
    // recorder outlives the window that was created with it.
    RecordingEvents events;
    std::unique_ptr<platform::QtWindow> window =
        windows.createQtWindow(level::windowDesign(level::Level::One), events);
};

TEST_F(WindowInput, EachBalloonReportsItsOwnIndex)
{
    for (std::size_t index : {level::kGlobo1, level::kGlobo2, level::kGlobo3}) {
        SCOPED_TRACE(index);
        const auto press = clickAt(centreOf(index));
        ASSERT_TRUE(press);
        EXPECT_EQ(press->controlIndex, index);
    }
}

TEST_F(WindowInput, WhereBalloonsOverlapTheFrontOneTakesThePress)
{
    struct Case {
        std::size_t moved;
        std::size_t onto;
        std::size_t front;
    };
    // Front to back: globo1, globo3, globo2.
    const Case cases[] = {
        {level::kGlobo2, level::kGlobo1, level::kGlobo1},
        {level::kGlobo1, level::kGlobo2, level::kGlobo1},
        {level::kGlobo3, level::kGlobo1, level::kGlobo1},
        {level::kGlobo2, level::kGlobo3, level::kGlobo3},
        {level::kGlobo3, level::kGlobo2, level::kGlobo3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.moved << " onto " << c.onto);
        // A fresh window puts the balloons back at their design places, so one case cannot disturb
        // the next. The reset destroys the old window before the new one is created.
        window.reset();
        window = windows.createQtWindow(level::windowDesign(level::Level::One), events);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(handle()));
        platform::ImageControl &moved = window->image(c.moved);
        const platform::ImageControl &onto = window->image(c.onto);
        // 150 twips is 10 pixels, enough to keep the two rectangles apart while they still share
        // an area.
        moved.setLeft(onto.left() + 150);
        moved.setTop(onto.top() + 150);
        // A point inside both rectangles.
        const QRect overlap = window->widget().image(c.moved).geometry().intersected(
            window->widget().image(c.onto).geometry());
        // Without a shared area the click below would prove nothing about the order, so the case
        // stops here.
        ASSERT_FALSE(overlap.isEmpty());
        const auto press = clickAt(overlap.center());
        ASSERT_TRUE(press);
        EXPECT_EQ(press->controlIndex, c.front);
    }
}

TEST_F(WindowInput, ABalloonOverALabelTakesThePressAndTheLabelAloneTakesNone)
{
    const QRect score = window->widget().label(level::kPuntaje).geometry();
    EXPECT_FALSE(clickAt(score.center())) << "a bare label";
    EXPECT_FALSE(clickAt(QPoint(400, 20))) << "the bare window";

    // Puts the balloon's corner at pixel (8, 328), since 120 / 15 = 8 and 4920 / 15 = 328, over
    // the label's top-left part.
    window->image(level::kGlobo2).setLeft(120);
    window->image(level::kGlobo2).setTop(4920);
    const auto press = clickAt(score.topLeft() + QPoint(2, 2));
    ASSERT_TRUE(press);
    EXPECT_EQ(press->controlIndex, level::kGlobo2);
    // Outside the balloon, the rest of the label still takes nothing.
    EXPECT_FALSE(clickAt(score.bottomRight() - QPoint(2, 2)));
}

TEST_F(WindowInput, TheCornersOfABalloonOutsideItsDiscTakePressesToo)
{
    // The whole rectangle counts for a press, whatever the picture shows there.
    // QRect::bottomRight() is the last pixel inside, not one past it, so the four corners are all
    // part of the control.
    const QRect rect = window->widget().image(level::kGlobo1).geometry();
    for (const QPoint corner :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        SCOPED_TRACE(::testing::Message() << corner.x() << "," << corner.y());
        const auto press = clickAt(corner);
        ASSERT_TRUE(press);
        EXPECT_EQ(press->controlIndex, level::kGlobo1);
    }
}

TEST_F(WindowInput, EveryButtonAndModifierReportsAPressLikeTheLeftButton)
{
    using platform::Modifier;
    using platform::MouseButton;
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        MouseButton reported;
        unsigned reportedModifiers;
    };
    // Modifiers are bits joined with OR and compared as a whole, so a missing bit and an extra one
    // both fail. The back button has no name of its own in the platform layer and arrives as
    // Other.
    const Case cases[] = {
        {Qt::LeftButton, {}, MouseButton::Left, 0},
        {Qt::RightButton, {}, MouseButton::Right, 0},
        {Qt::MiddleButton, {}, MouseButton::Middle, 0},
        {Qt::BackButton, {}, MouseButton::Other, 0},
        {Qt::LeftButton, Qt::ShiftModifier, MouseButton::Left,
         static_cast<unsigned>(Modifier::Shift)},
        {Qt::LeftButton, Qt::ControlModifier, MouseButton::Left,
         static_cast<unsigned>(Modifier::Control)},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
         MouseButton::Right,
         static_cast<unsigned>(Modifier::Shift) | static_cast<unsigned>(Modifier::Control) |
             static_cast<unsigned>(Modifier::Alt)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " " << c.modifiers.toInt());
        const auto press = clickAt(centreOf(level::kGlobo3), c.button, c.modifiers);
        ASSERT_TRUE(press);
        EXPECT_EQ(press->controlIndex, level::kGlobo3);
        EXPECT_EQ(press->press.button, c.reported);
        EXPECT_EQ(press->press.modifiers, c.reportedModifiers);
    }
}

TEST_F(WindowInput, ThePressPositionIsInTwipsInsideTheControl)
{
    const QPoint topLeft = window->widget().image(level::kGlobo1).geometry().topLeft();
    const auto press = clickAt(topLeft + QPoint(10, 5));
    ASSERT_TRUE(press);
    // 10 and 5 pixels from the balloon's corner are 150 and 75 twips. The position counts from the
    // control, not from the window.
    EXPECT_EQ(press->press.position, (platform::TwipPoint{150, 75}));
}

TEST_F(WindowInput, BothPressesOfADoubleClickAreReported)
{
    events.presses.clear();
    // Qt delivers the second press of a quick pair as a double-click event and not as a plain
    // press. If that event were not reported, a fast player would lose every other click.
    QTest::mouseDClick(handle(), Qt::LeftButton, {}, centreOf(level::kGlobo2));
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(events.presses.size(), 2u);
    EXPECT_EQ(events.presses[0].controlIndex, level::kGlobo2);
    EXPECT_EQ(events.presses[1].controlIndex, level::kGlobo2);
}

// The left button goes down at one place and stays down while the right one is pressed at another.
// The second press must be judged by where the pointer is then, not by where the first button went
// down.
TEST_F(WindowInput, APressWithAnotherButtonHeldGoesToTheControlUnderThePointerNow)
{
    const QPoint bare(400, 20);
    struct Case {
        const char *name;
        std::optional<std::size_t> heldOn; // nullopt: the bare window
        std::optional<std::size_t> pressedOn;
    };
    const Case cases[] = {
        {"held on a balloon, pressed on another", level::kGlobo1, level::kGlobo2},
        {"held on the bare window, pressed on a balloon", std::nullopt, level::kGlobo3},
        {"held on a balloon, pressed on the same", level::kGlobo2, level::kGlobo2},
        {"held on a balloon, pressed on the bare window", level::kGlobo1, std::nullopt},
        {"held on the bare window, pressed on it", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint held = c.heldOn ? centreOf(*c.heldOn) : bare;
        const QPoint pressed = c.pressedOn ? centreOf(*c.pressedOn) : bare;
        QTest::mousePress(handle(), Qt::LeftButton, {}, held);
        // Cleared after the first press, so that a report from the held button is not taken for
        // the one under test.
        events.presses.clear();
        QTest::mouseMove(handle(), pressed);
        QTest::mousePress(handle(), Qt::RightButton, Qt::ShiftModifier, pressed);
        QTest::mouseRelease(handle(), Qt::RightButton, Qt::ShiftModifier, pressed);
        // Both buttons are released before the case ends. One left down would turn the next case's
        // first press into a chord.
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, pressed);
        if (!c.pressedOn) {
            EXPECT_TRUE(events.presses.empty());
            continue;
        }
        ASSERT_EQ(events.presses.size(), 1u);
        const RecordingEvents::Press &press = events.presses.front();
        EXPECT_EQ(press.controlIndex, *c.pressedOn);
        EXPECT_EQ(press.press.button, platform::MouseButton::Right);
        EXPECT_EQ(press.press.modifiers, static_cast<unsigned>(platform::Modifier::Shift));
        // The expected position is worked out from the corner of the control pressed second. Had
        // the first control been used as origin, the twips would differ even with the right index.
        const QPoint inside = pressed - window->widget().image(*c.pressedOn).geometry().topLeft();
        EXPECT_EQ(press.press.position, (platform::TwipPoint{inside.x() * 15, inside.y() * 15}));
    }
}

TEST_F(WindowInput, AChordedPressWhereBalloonsOverlapGoesToTheFrontOne)
{
    // globo2 moved under globo1, which is in front of it.
    window->image(level::kGlobo2).setLeft(window->image(level::kGlobo1).left() + 150);
    window->image(level::kGlobo2).setTop(window->image(level::kGlobo1).top() + 150);
    const QPoint overlap = window->widget()
                               .image(level::kGlobo1)
                               .geometry()
                               .intersected(window->widget().image(level::kGlobo2).geometry())
                               .center();
    // The held button starts on globo3, which is neither of the overlapping two, so a report of
    // globo3 would show that the press stuck to the first control.
    QTest::mousePress(handle(), Qt::LeftButton, {}, centreOf(level::kGlobo3));
    events.presses.clear();
    // The point lies inside globo1 and globo2 alike, so the stacking order has to hold for a
    // chorded press as it does for a single click.
    QTest::mousePress(handle(), Qt::MiddleButton, {}, overlap);
    QTest::mouseRelease(handle(), Qt::MiddleButton, {}, overlap);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, overlap);
    ASSERT_EQ(events.presses.size(), 1u);
    EXPECT_EQ(events.presses.front().controlIndex, level::kGlobo1);
}

} // namespace
} // namespace nubario::testing
