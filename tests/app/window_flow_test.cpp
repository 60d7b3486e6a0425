// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Start-up, the credits screen, and the level window as the window flow
// shows and unloads it (the flow on its own: tests/flow).

#include "app/credits_design.h"
#include "tests/app/app_test_support.h"

namespace nubario::testing {
namespace {

using flow::FormId;

using WindowFlowTest = AppTest;

// Checks how the credits screen gives way to the first level and how that level is shown and
// unloaded. Each test starts the program or opens one form, moves the manual clock or acts through
// the event loop, then reads the window records. Those records outlive their windows, so a closed
// credits screen or an unloaded level can still be inspected.
TEST_F(WindowFlowTest, CreditsShowForTenSecondsThenLevelOneOpensAndCreditsNeverReturn)
{
    startUp();
    ASSERT_EQ(fake.windows.open().size(), 1u);
    const auto credits = fake.windows.open().front();
    EXPECT_EQ(credits->caption, " ");
    EXPECT_EQ(credits->design.frame, platform::Frame::None);
    EXPECT_EQ(credits->design.state, platform::WindowState::Maximised);
    EXPECT_FALSE(credits->design.taskBarButton);

    // At 9.999 the credits' tick, due at 10.0, is still ahead, so these checks pin the switch to
    // the tick itself.
    runUntil(9.999);
    EXPECT_EQ(fake.windows.open().size(), 1u);
    EXPECT_EQ(openLevel("Nivel 1"), nullptr);

    runUntil(10.0);
    EXPECT_TRUE(credits->closed);
    ASSERT_NE(openLevel("Nivel 1"), nullptr);
    EXPECT_EQ(fake.windows.open().size(), 1u);

    runUntil(60.0);
    // The list keeps closed windows, so a second credits screen that had already come and gone
    // would still show up.
    for (const auto &w : fake.windows.all()) {
        EXPECT_FALSE(w->caption == " " && w != credits) << "a second credits screen";
    }
    EXPECT_EQ(credits->ticks, 1);
    EXPECT_FALSE(fake.loop.quitRequested());
    expectClosedWindowsUntouched();
}

TEST_F(WindowFlowTest, ClosingTheCreditsEarlyEndsTheProgramWithoutLevelOne)
{
    startUp();
    const auto credits = fake.windows.open().front();
    fake.loop.post(3.0, [&] { fake.loop.deliverCloseRequest(*credits); });
    runUntil(30.0);
    EXPECT_TRUE(fake.loop.quitRequested());
    EXPECT_TRUE(credits->closed);
    EXPECT_EQ(fake.windows.all().size(), 1u) << "no level window was ever created";
}

TEST_F(WindowFlowTest, ShowingAnOpenWindowChangesNothing)
{
    const auto first = open(FormId::Form1);
    // A fresh level starts at score 0, so 120 would be lost if showing the form loaded it again.
    setScore(*first, "120");
    globo(*first, Balloon::Globo2).setTop(1234);
    fake.loop.atTopLevel([&] { flow->showForm(FormId::Form1); });
    EXPECT_EQ(fake.windows.all().size(), 1u);
    EXPECT_EQ(score(*first), "120");
    EXPECT_EQ(globo(*first, Balloon::Globo2).top(), 1234);
}

TEST_F(WindowFlowTest, UnloadThenShowInOneHandlerGivesAFreshLevelOne)
{
    const auto old = open(FormId::Form1);
    setScore(*old, "350");
    setLives(*old, "2");
    globo(*old, Balloon::Globo1).setTop(-7);
    fake.loop.atTopLevel([&] {
        // The scope spans both calls, so the level is gone and back before the handler ends.
        flow::WindowFlow::HandlerScope handler(*flow);
        flow->unloadForm(FormId::Form1);
        flow->showForm(FormId::Form1);
    });
    EXPECT_TRUE(old->closed);
    const auto fresh = openLevel("Nivel 1");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old);
    EXPECT_EQ(score(*fresh), "0");
    EXPECT_EQ(lives(*fresh), "5");
    EXPECT_EQ(globo(*fresh, Balloon::Globo1).top(), 3600);
    EXPECT_FALSE(fake.loop.quitRequested()) << "the window was only gone inside the handler";
}

} // namespace
} // namespace nubario::testing
