// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Real pointer presses on an X server, made by xdotool through the XTEST
// extension as a player's are: the X server decides which window they
// reach, Qt decodes them and applies modality.
#include "level/level_design.h"
#include "platform/qt/boxes/qt_message_boxes.h"
#include "platform/qt/desktop/qt_x11.h"
#include "tests/qt/qt_test_support.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace nubario::testing {
namespace {

// Counts the X button presses that reach the process for one window,
// whatever Qt then does with them.
class ButtonPressesSeen final : public QAbstractNativeEventFilter {
public:
    explicit ButtonPressesSeen(WId window) : window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ButtonPressesSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ButtonPressesSeen(const ButtonPressesSeen &) = delete;
    ButtonPressesSeen &operator=(const ButtonPressesSeen &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (platform::x11ButtonPressWindow(eventType, message) == window_) {
            ++count;
        }
        return false;
    }

    int count = 0;

private:
    WId window_;
};

class PressesOnX11 : public ::testing::Test, protected QtWindowsFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(handle()));
    }

    QWindow *handle() const { return window->widget().windowHandle(); }

    // A point of control `index`, `inside` it, on the screen.
    QPoint onScreen(std::size_t index, QPoint inside) const
    {
        const QPoint topLeft = window->widget().image(index).geometry().topLeft();
        return window->widget().mapToGlobal(topLeft + inside);
    }

    // Moves the X pointer to `at` and clicks `button` (1 left, 2 middle,
    // 3 right) there.
    static void click(QPoint at, int button)
    {
        const int status = QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                                         QString::number(at.y()), "click",
                                                         QString::number(button)});
        ASSERT_EQ(status, 0) << "xdotool failed";
    }

    RecordingEvents events;
    std::unique_ptr<platform::QtWindow> window =
        windows.createQtWindow(level::windowDesign(level::Level::One), events);
};

TEST_F(PressesOnX11, APressOnABalloonReachesTheGameAsThatBalloonsPressInTwips)
{
    struct Case {
        int xButton;
        platform::MouseButton reported;
        std::size_t balloon;
        QPoint inside; // pixels, two different axes
    };
    const Case cases[] = {
        {1, platform::MouseButton::Left, level::kGlobo1, {7, 4}},
        {3, platform::MouseButton::Right, level::kGlobo2, {20, 11}},
        {2, platform::MouseButton::Middle, level::kGlobo3, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xButton);
        events.presses.clear();
        click(onScreen(c.balloon, c.inside), c.xButton);
        ASSERT_TRUE(processUntil([&] { return !events.presses.empty(); }));
        ASSERT_EQ(events.presses.size(), 1u);
        const RecordingEvents::Press &press = events.presses.front();
        EXPECT_EQ(press.controlIndex, c.balloon);
        EXPECT_EQ(press.press.button, c.reported);
        EXPECT_EQ(press.press.modifiers, 0u);
        EXPECT_EQ(press.press.position,
                  (platform::TwipPoint{c.inside.x() * 15, c.inside.y() * 15}));
    }
}

// Qt drops a press on a window its box blocks; the process sees it all the
// same (the box in front is raised by it), and the game hears nothing.
TEST_F(PressesOnX11, APressOnAWindowItsBoxBlocksReachesNoControlOfTheGame)
{
    platform::QtMessageBoxes boxes(&windows.tracker());
    const QPoint balloon = onScreen(level::kGlobo1, {10, 10});
    ButtonPressesSeen seen(handle()->winId());
    std::optional<std::size_t> pressesWhileUp;
    int seenWhileUp = 0;
    boxes.setAnswerer([&](QMessageBox &box) {
        processUntil([&] { return box.windowHandle() && box.windowHandle()->isExposed(); });
        click(balloon, 1);
        processUntil([&] { return seen.count > 0; });
        // Long enough for a press Qt queued to be delivered.
        QTest::qWait(200);
        seenWhileUp = seen.count;
        pressesWhileUp = events.presses.size();
        box.accept();
    });
    bool asked = false;
    bool answered = false;
    events.onTick = [&] {
        if (!asked) {
            asked = true;
            events.presses.clear();
            boxes.show(std::string_view("perdiste"), platform::Buttons::Ok, platform::Icon::None);
            answered = true;
        }
    };
    ASSERT_TRUE(processUntil([&] { return pressesWhileUp.has_value(); }, 5.0));
    EXPECT_GE(seenWhileUp, 1) << "the press did not land on the level window";
    EXPECT_EQ(*pressesWhileUp, 0u) << "the blocked window delivered a press to the game";

    // Once the box is gone the same press reaches the balloon.
    ASSERT_TRUE(processUntil([&] { return answered; }));
    events.presses.clear();
    click(balloon, 1);
    ASSERT_TRUE(processUntil([&] { return !events.presses.empty(); }));
    EXPECT_EQ(events.presses.front().controlIndex, level::kGlobo1);
}

} // namespace
} // namespace nubario::testing
