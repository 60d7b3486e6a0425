// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The burst wait: windows closed under a waiting hit, the nesting bound, and
// how `DELAY` checks the clock and sleeps.

#include "flow/hit_nesting.h"
#include "tests/level/level_test_support.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;
using platform::Answer;

class BurstWaitTest : public LevelTest {};

TEST_F(BurstWaitTest, AHitWhoseWindowThePlayerClosesDuringTheWaitReturnsWithoutTouchingIt)
{
    const auto w = open(FormId::Form1);
    // The close arrives as an event inside the hit's wait, halfway through its 0.2 s, so the hit
    // still has to come back to a window that is gone.
    fake.loop.post(0.1, [&] { fake.loop.deliverCloseRequest(*w); });
    bool quitInsideTheWait = true;
    lookAt(0.15, [&] { quitInsideTheWait = fake.loop.quitRequested(); });

    press(*w, Balloon::Globo1);

    EXPECT_TRUE(w->closed);
    EXPECT_FALSE(quitInsideTheWait) << "the end is decided only back in the main loop";
    EXPECT_TRUE(fake.loop.quitRequested());
    // A hit that finishes puts the normal picture back, so zero loads show that it stopped after
    // the wait. The snapshot then still holds the score 0 and the burst picture from the press.
    EXPECT_EQ(loads(kNormal), 0);
    const std::vector<std::string> controls = w->snapshot();
    EXPECT_EQ(controls[level::kPuntaje], "label \"0\"");
    EXPECT_NE(controls[level::kGlobo1].find("picture dibujo.bmp"), std::string::npos)
        << controls[level::kGlobo1];
    expectClosedWindowsUntouched();
}

TEST_F(BurstWaitTest, AHitWhoseWindowANestedHitAndTheTickReplaceByLevelTwoLeavesLevelTwoAlone)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "990");
    // Reading the file takes a moment: the tick due at 0.275 becomes pending
    // while the inner hit, pressed at 0.05, finishes at 0.25.
    fake.pictures.onLoad = [&](std::string_view file) {
        if (file == kNormal) {
            // Without this delay the inner hit would end at 0.25 s, the outer one, overdue since
            // 0.2 s, would resume at once, and both would finish before the goal's tick. Moving
            // the clock to 0.28 s makes that tick due first, so it replaces the window under the
            // outer hit.
            fake.clock.advance(0.03);
        }
    };
    pressAt(0.05, w, Balloon::Globo3);

    press(*w, Balloon::Globo1);

    EXPECT_TRUE(w->closed);
    EXPECT_EQ(fake.boxes.texts(), std::vector<std::string>{"paso al siguiente nivel"});
    EXPECT_EQ(loads(kNormal), 1) << "only the inner hit completed";
    // The score stops at 1000: the inner hit's ten points are in, and the outer hit's would have
    // made it 1010.
    EXPECT_EQ(w->snapshot()[level::kPuntaje], "label \"1000\"");
    const auto level2 = openLevel("Nivel 2");
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(fake.windows.open().size(), 1u);
    expectFresh(level2, "Nivel 2", level2->ticks);
    expectClosedWindowsUntouched();
}

TEST_F(BurstWaitTest, AHitWhoseGameIsLostAndPlayedAgainLeavesTheNewLevelOneAlone)
{
    const auto w = open(FormId::Form1);
    setLives(*w, "1");
    setScore(*w, "90");                     // the old hit would make a bonus balloon
    globo(*w, Balloon::Globo3).setTop(100); // escapes at 0.055, inside the wait
    fake.boxes.yesNoAnswers = {Answer::Yes};

    press(*w, Balloon::Globo2);

    EXPECT_TRUE(w->closed);
    EXPECT_EQ(fake.boxes.texts(),
              (std::vector<std::string>{"perdiste por ser bueno", "dasea jugar otra vez"}));
    const auto fresh = openLevel("Nivel 1");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, w);
    // The new window opens during the tick at 0.055 s, and its own ticks start at 0.11 s, while
    // the old hit is still waiting for 0.2 s. The count is passed on below because the window is
    // no longer in its opening state.
    ASSERT_GT(fresh->ticks, 0) << "the new window ticked inside the old hit's wait";
    expectFresh(fresh, "Nivel 1", fresh->ticks);
    // A completed hit would have taken a second draw to send its balloon to the bottom.
    EXPECT_EQ(fake.random.drawCount, 1) << "only globo3's escape";
    EXPECT_EQ(loads(kNormal), 0);
    EXPECT_EQ(loads(kBonus), 0);
    expectClosedWindowsUntouched();
}

TEST_F(BurstWaitTest, APressBeyondSixtyFourNestedHitsIsIgnoredAndTheBoundRecovers)
{
    const auto w = open(FormId::Form1);
    constexpr int kMax = flow::HitNesting::kMaxDepth;
    // The loop books kMax + 1 presses a millisecond apart, at 0 to 0.064 s. All fall inside the
    // first hit's 0.2 s wait, so each accepted one nests in the one before.
    for (int i = 0; i <= kMax; ++i) {
        pressAt(0.001 * i, w, Balloon::Globo1);
    }
    // By 0.5 s the nested hits have all returned, the last accepted one having waited until about
    // 0.263 s. This press must be accepted again, which gives 65 hits and 650 points.
    pressAt(0.5, w, Balloon::Globo1);
    int deepest = 0;
    fake.pictures.onLoad = [&](std::string_view file) {
        if (file == kBurst) {
            deepest = std::max(deepest, flow->hitNesting().depth());
        }
    };

    // Past 500 the step is 150: globo3 would escape soon after 0.8 s.
    runUntil(0.8);

    EXPECT_EQ(deepest, kMax);
    EXPECT_EQ(loads(kBurst), kMax + 1) << "the 65th press started no hit; the later one did";
    EXPECT_EQ(score(*w), std::to_string(10 * (kMax + 1)));
    EXPECT_LE(fake.loop.maxDepth(), kMax + 1) << "hits, plus one tick or ignored press";
    EXPECT_EQ(flow->hitNesting().depth(), 0);
    EXPECT_EQ(fake.loop.depth(), 0);
}

// `processes` says whether an event that is already due may run during the call. It needs a
// deadline later than the current time, even by one microsecond.
struct ZeroDelayCase {
    double seconds;
    bool processes;
    friend void PrintTo(const ZeroDelayCase &row, std::ostream *os)
    {
        *os << "DELAY(" << row.seconds << ")";
    }
};

class DelayTest : public LevelTest, public ::testing::WithParamInterface<ZeroDelayCase> {};

TEST_P(DelayTest, TheClockIsCheckedBeforeAnyEventIsProcessed)
{
    const ZeroDelayCase c = GetParam();
    const auto w = open(FormId::Form1);
    runUntil(0.06);
    bool ran = false;
    // The event is posted for the current time, after `runUntil` has returned, so it is due but
    // has not run. Only the call to `DELAY` can run it.
    fake.loop.post(0.06, [&] { ran = true; });
    const int calls = fake.loop.processCalls();

    fake.loop.atTopLevel([&] { form(FormId::Form1)->DELAY(c.seconds); });

    EXPECT_EQ(ran, c.processes);
    if (!c.processes) {
        EXPECT_EQ(fake.loop.processCalls(), calls);
        // Exact equality holds because a call that returns at once leaves the clock where it was.
        EXPECT_EQ(fake.clock.now(), 0.06);
    }
    EXPECT_EQ(w->ticks, 1);
}

// The names go by index because the values cannot serve: a test name may not contain a minus sign
// or a point.
INSTANTIATE_TEST_SUITE_P(Times, DelayTest,
                         ::testing::Values(ZeroDelayCase{0.0, false}, ZeroDelayCase{-0.5, false},
                                           ZeroDelayCase{1e-6, true}),
                         [](const auto &info) {
                             return std::string(info.index == 0   ? "Zero"
                                                : info.index == 1 ? "Negative"
                                                                  : "OneMicrosecond");
                         });

TEST_F(BurstWaitTest, TheBurstWaitBlocksUntilTheNextEventInsteadOfSpinning)
{
    const auto w = open(FormId::Form1);
    // The count is taken after the window is open, so only calls made by the hit are measured.
    // With three ticks the limit is four; a wait that polled the clock would go far past it.
    const int calls = fake.loop.processCalls();
    press(*w, Balloon::Globo1);
    ASSERT_EQ(w->ticks, 3) << "ticks at 0.055, 0.11 and 0.165";
    // Each call either handles what is due or sleeps to the next event or
    // the deadline: one per tick and one for the last stretch.
    EXPECT_LE(fake.loop.processCalls() - calls, w->ticks + 1);
    EXPECT_DOUBLE_EQ(fake.clock.now(), 0.2);
}

} // namespace
} // namespace nubario::testing
