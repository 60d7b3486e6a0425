// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The game's rules on the real Qt platform (offscreen): the paths where a
// window is closed and replaced while a hit still waits on it. The sanitizer
// build runs these too, so a widget freed under a running handler shows up.

#include "app/game_forms.h"
#include "flow/window_flow.h"
#include "level/level_design.h"
#include "level/level_form.h"
#include "platform/qt/qt_picture_files.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/windows/qt_window.h"
#include "tests/qt/recording_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;

// The toolkit's event loop, except that ending the process fails the case: the
// real end would stop the whole run with status 0 in the middle of a case.
class EndFailsTheCase final : public platform::EventLoop {
public:
    explicit EndFailsTheCase(platform::EventLoop &inner) : inner_(inner) {}
    void processEventsUntil(double deadline) override { inner_.processEventsUntil(deadline); }
    void quit() override { inner_.quit(); }
    [[noreturn]] void endProcess() override
    {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "[  FAILED  ] %s.%s: the game ended the process inside the case\n",
                     test != nullptr ? test->test_suite_name() : "?",
                     test != nullptr ? test->name() : "?");
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

private:
    platform::EventLoop &inner_;
};

class GameOnQt : public ::testing::Test {
protected:
    platform::QtPlatform qt{*qApp};
    platform::Platform base = qt.services();
    RecordingWindows windows{qt.windows()};
    EndFailsTheCase events{base.events};
    platform::QtPictureFiles pictures{qt.messages(), NUBARIO_RUNTIME_DIR};
    platform::Platform services{windows, base.messages, events, base.clock, base.random, pictures};
    flow::WindowFlow flow{services, app::createGameForm};
    std::vector<std::string> boxes;

    GameOnQt()
    {
        // Answers as the player would: OK to a message, `playAgain` to the
        // question.
        qt.messages().setAnswerer([this](QMessageBox &box) {
            boxes.push_back(box.text().toStdString());
            const auto buttons = box.buttons();
            QAbstractButton *choice = buttons.front();
            for (QAbstractButton *button : buttons) {
                if (button->text() == (playAgain ? QStringLiteral("Sí") : QStringLiteral("No"))) {
                    choice = button;
                }
            }
            choice->click();
        });
    }

    std::shared_ptr<level::LevelForm> level(FormId form) const
    {
        return std::dynamic_pointer_cast<level::LevelForm>(flow.instance(form));
    }
    std::string text(std::size_t control) const { return windows.latest->label(control).text(); }
    // A press on a balloon through the window system, as the player's: the
    // toolkit's hit-testing, then the platform's handler count, then the game.
    void pressOn(std::size_t balloon)
    {
        platform::QtWindowWidget &widget = windows.latest->widget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.windowHandle()));
        const QPoint centre = balloonCentre(balloon);
        ASSERT_EQ(widget.controlAt(centre), balloon) << "another balloon covers it";
        QTest::mousePress(widget.windowHandle(), Qt::LeftButton, {}, centre);
    }
    // The balloon's centre in pixels, from where the game says it is.
    QPoint balloonCentre(std::size_t balloon) const
    {
        const platform::ImageControl &image = windows.latest->image(balloon);
        const auto &design = std::get<platform::ImageDesign>(
            level::windowDesign(level::Level::One).controls[balloon]);
        return QPoint(static_cast<int>((image.left() + design.rect.width / 2.0) / 15),
                      static_cast<int>((image.top() + design.rect.height / 2.0) / 15));
    }
    int visibleWindows() const
    {
        int count = 0;
        for (const auto &widget : windows.widgets) {
            count += widget && widget->isVisible();
        }
        return count;
    }

    bool playAgain = true;
};

TEST_F(GameOnQt, LosingDuringABurstAndPlayingAgainReplacesTheWindowUnderTheWaitingHit)
{
    flow.showForm(FormId::Form1);
    // Held weakly: the old window must die under the toolkit's press handling.
    const std::weak_ptr<level::LevelForm> first = level(FormId::Form1);
    platform::QtWindow *old = windows.latest;
    const QPointer<QWidget> oldWidget = &old->widget();
    old->label(level::kVidas).setText("1");
    old->image(level::kGlobo3).setTop(50); // escapes at the first tick

    pressOn(level::kGlobo2);

    EXPECT_EQ(boxes, (std::vector<std::string>{"perdiste por ser bueno", "dasea jugar otra vez"}));
    EXPECT_TRUE(first.expired()) << "the closed window outlived its last handler";
    const auto fresh = level(FormId::Form1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(windows.latest, old);
    EXPECT_EQ(text(level::kPuntaje), "0") << "the old hit added nothing to the new game";
    EXPECT_EQ(text(level::kVidas), "5");
    // Only sendToBottom moves a balloon sideways: the old hit sent none back.
    EXPECT_EQ(windows.latest->image(level::kGlobo2).left(), level::kGlobo2Rect.left);
    EXPECT_EQ(visibleWindows(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(oldWidget.isNull()) << "the old window's widget was never freed";
}

TEST_F(GameOnQt, ANestedHitReachingTheGoalHandsOverToLevelTwoUnderTheOuterHit)
{
    flow.showForm(FormId::Form1);
    const std::weak_ptr<level::LevelForm> first = level(FormId::Form1);
    const QPointer<QWidget> oldWidget = &windows.latest->widget();
    windows.latest->label(level::kPuntaje).setText("990");
    QTimer::singleShot(50, Qt::PreciseTimer, qApp, [&] { pressOn(level::kGlobo3); });

    pressOn(level::kGlobo1);
    // The goal's tick may come once the outer hit is over: let it.
    QTimer::singleShot(200, Qt::PreciseTimer, qApp, [] {});
    for (int i = 0; i < 20 && !flow.isOpen(FormId::Form2); ++i) {
        base.events.processEventsUntil(base.clock.steadySeconds() + 0.06);
    }

    EXPECT_EQ(boxes, std::vector<std::string>{"paso al siguiente nivel"});
    EXPECT_TRUE(first.expired());
    // The loop stops as soon as level 2 is open; the old widget goes in the
    // turn after its last handler returned.
    QCoreApplication::processEvents();
    EXPECT_TRUE(oldWidget.isNull()) << "the old window's widget was never freed";
    ASSERT_TRUE(flow.isOpen(FormId::Form2));
    EXPECT_FALSE(flow.isOpen(FormId::Form1));
    EXPECT_EQ(windows.latest->widget().windowTitle(), "Nivel 2");
    EXPECT_EQ(text(level::kPuntaje), "0");
    EXPECT_EQ(visibleWindows(), 1);
}

TEST_F(GameOnQt, ThePlayerClosingTheWindowDuringABurstEndsTheGameOnceTheHitReturns)
{
    flow.showForm(FormId::Form1);
    const std::weak_ptr<level::LevelForm> first = level(FormId::Form1);
    const QPointer<QWidget> widget = &windows.latest->widget();
    QTimer::singleShot(50, Qt::PreciseTimer, qApp, [&] { widget->close(); });

    pressOn(level::kGlobo1);

    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(flow.anyOpen());
    EXPECT_EQ(visibleWindows(), 0);
    // The widget goes once the toolkit is done with the press that carried
    // the hit.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.isNull());
}

} // namespace
} // namespace nubario::testing
