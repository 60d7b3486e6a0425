// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The game tick: the rise, escapes, the speed-up, level 1's goal and the
// re-seeding that comes first.

#include "tests/level/level_test_support.h"
#include "tests/support/case_names.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Drives level windows one tick at a time on the fake platform and checks balloon tops, score,
// lives, boxes and random calls. A test writes the score and lives labels and the balloon tops
// first, because the level picks these up at the next tick. The expectations together fix the
// order inside a tick: seed the generator, test the score for the goal or the raised step, move
// the balloons, then handle escapes from globo1 to globo3. An escape costs a life and draws a new
// left, and on level 1 it also costs 10 points.
class TickTest : public LevelTest {};

class FreshWindowEscapeTest : public LevelTest, public ::testing::WithParamInterface<FormId> {};

// The tick numbers follow from the design tops at a step of 100. Globo3 starts at 2280, stands at
// 80 after 22 ticks and reaches -20 on the 23rd. Globo2 starts at 3000 and globo1 at 3600, so they
// land on exactly 0 at ticks 30 and 36, which shows that a top of zero already counts as an
// escape.
TEST_P(FreshWindowEscapeTest, Globo3EscapesAtTick23BelowZeroAndTheOthersAtExactlyZero)
{
    const auto w = open(GetParam());
    const int outerHeight = w->outerSize.height;
    // Far more lives than there are escapes in this run, so no loss box can interrupt the ticks.
    setLives(*w, "100");

    struct Seen {
        int tick = 0;
        double topBefore = 0;
    };
    // Indexed like tops() and kBalloons: 0 is globo1, 1 is globo2 and 2 is globo3.
    std::array<Seen, 3> first{};
    std::array<double, 3> before = tops(*w);
    // 36 ticks are just enough for globo1, the lowest balloon, to climb its 3600.
    for (int t = 1; t <= 36; ++t) {
        tick(*w);
        const std::array<double, 3> now = tops(*w);
        for (std::size_t i = 0; i < 3; ++i) {
            // A rise makes the top smaller, so a larger top means the balloon was sent back down.
            // The test for tick 0 keeps the first escape if a balloon should come round again.
            if (now[i] > before[i] && first[i].tick == 0) {
                first[i] = {t, before[i]};
                EXPECT_EQ(now[i], outerHeight) << balloonName(kBalloons[i]);
            }
        }
        before = now;
    }
    // One rise of 100 from the top before the escape tick gives the top the
    // escape check saw: -20 for globo3, exactly 0 for the other two.
    EXPECT_EQ(first[2].tick, 23);
    EXPECT_EQ(first[2].topBefore, 80);
    EXPECT_EQ(first[1].tick, 30);
    EXPECT_EQ(first[1].topBefore, 100);
    EXPECT_EQ(first[0].tick, 36);
    EXPECT_EQ(first[0].topBefore, 100);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, FreshWindowEscapeTest,
                         ::testing::Values(FormId::Form1, FormId::Form2),
                         [](const auto &info) { return formName(info.param); });

// One climb from the bottom of the window. The score is there to select the step, and velocidad is
// the step it must lead to.
struct ReturnCase {
    const char *name;
    FormId form;
    int outerHeight; // 0: the window as created
    const char *score;
    int velocidad;
    int escapeTick; // ceil(H / velocidad)
    friend void PrintTo(const ReturnCase &row, std::ostream *os) { *os << row.name; }
};

class ReturnedBalloonTest : public LevelTest, public ::testing::WithParamInterface<ReturnCase> {};

// Measures a full climb from the outer height rather than from a design top. The first tick sends
// globo3 down and is not counted; the count then runs until it is sent down again.
TEST_P(ReturnedBalloonTest, EscapesAtTheCeilingOfOuterHeightOverVelocidad)
{
    const ReturnCase c = GetParam();
    const auto w = open(c.form);
    // Must come before the first tick, since the height at the moment of the escape decides where
    // the balloon lands.
    if (c.outerHeight != 0) {
        w->outerSize.height = c.outerHeight;
    }
    const int h = w->outerSize.height;
    setScore(*w, c.score);
    setLives(*w, "100");
    // From a top of 1 either step takes the balloon below zero, so it escapes on the very first
    // tick whatever the score selects.
    globo(*w, Balloon::Globo3).setTop(1);

    tick(*w);
    ASSERT_EQ(globo(*w, Balloon::Globo3).top(), h) << "sent to the bottom at the first tick";
    // Checked after the tick because the step is raised during it. On level 1 that same escape
    // takes a score of 500 to 490, yet the climb below still runs at 150.
    ASSERT_EQ(form(c.form)->velocidad(), c.velocidad);

    int ticks = 0;
    double top = h;
    // The bound ends the loop if the balloon never escapes; the count of 1000 then fails the
    // expectations below.
    while (ticks < 1000) {
        tick(*w);
        ++ticks;
        const double now = globo(*w, Balloon::Globo3).top();
        // The escaping tick has been counted by now, so leaving here keeps it in the total.
        if (now > top) {
            break;
        }
        top = now;
    }
    EXPECT_EQ(ticks, c.escapeTick);
    // Checks the table's own number against the formula, so a mistyped row fails as well.
    EXPECT_EQ(ticks, static_cast<int>(std::ceil(static_cast<double>(h) / c.velocidad)));
}

// Level 1 as created is 6075 high: 6075 / 100 = 60.75 gives 61 ticks, and 6075 / 150 = 40.5 gives
// 41. The Client rows use the smaller client height as the outer height, which changes the count,
// for example 5670 / 100 = 56.7 to 57. At 6000 the division is exact and tick 60 ends on a top of
// 0, which must escape without needing a 61st.
INSTANTIATE_TEST_SUITE_P(
    Heights, ReturnedBalloonTest,
    ::testing::Values(ReturnCase{"Level1AsCreated", FormId::Form1, 0, "0", 100, 61},
                      ReturnCase{"Level1AsCreatedRaised", FormId::Form1, 0, "500", 150, 41},
                      ReturnCase{"Level2AsCreated", FormId::Form2, 0, "0", 100, 59},
                      ReturnCase{"Level2AsCreatedRaised", FormId::Form2, 0, "1500", 120, 49},
                      ReturnCase{"Level1Client", FormId::Form1, 5670, "0", 100, 57},
                      ReturnCase{"Level1ClientRaised", FormId::Form1, 5670, "500", 150, 38},
                      ReturnCase{"Level2Client", FormId::Form2, 5415, "0", 100, 55},
                      ReturnCase{"Level2ClientRaised", FormId::Form2, 5415, "1500", 120, 46},
                      ReturnCase{"ExactMultipleReachesZero", FormId::Form1, 6000, "0", 100, 60}),
    ByName{});

struct SpeedCase {
    const char *name;
    FormId form;
    const char *score;
    int velocidad;
    friend void PrintTo(const SpeedCase &row, std::ostream *os) { *os << row.name; }
};

class SpeedUpTest : public LevelTest, public ::testing::WithParamInterface<SpeedCase> {};

// A single tick from the design tops. With 500 on level 1, globo3 must go from 2280 to 2130, not
// 2180: the step is raised before the balloons move.
TEST_P(SpeedUpTest, TheThresholdIncludesItsValueAndTheRaisedStepMovesTheSameTick)
{
    const SpeedCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, c.score);
    tick(*w);
    EXPECT_TRUE(fake.boxes.shown.empty()) << "not the goal";
    ASSERT_TRUE(w->isOpen());
    EXPECT_EQ(form(c.form)->velocidad(), c.velocidad);
    for (Balloon b : kBalloons) {
        EXPECT_EQ(globo(*w, b).top(), designRect(b).top - c.velocidad) << balloonName(b);
    }
    // No balloon is near the top after one tick, so no escape can have changed the score.
    EXPECT_EQ(score(*w), c.score);
}

// The rows sit on both sides of each threshold: 500 on level 1 and 1500 on level 2. Level 2 is
// also given level 1's threshold and goal, 500 and 1000, and must ignore both. The negative rows
// show that the sign counts, as a score of -1000 must not raise the step.
INSTANTIATE_TEST_SUITE_P(
    Scores, SpeedUpTest,
    ::testing::Values(SpeedCase{"Level1Below", FormId::Form1, "490", 100},
                      SpeedCase{"Level1At", FormId::Form1, "500", 150},
                      SpeedCase{"Level1JustBelowGoal", FormId::Form1, "990", 150},
                      SpeedCase{"Level1Negative", FormId::Form1, "-10", 100},
                      SpeedCase{"Level1FarNegative", FormId::Form1, "-1000", 100},
                      SpeedCase{"Level2AtLevel1Threshold", FormId::Form2, "500", 100},
                      SpeedCase{"Level2AtLevel1Goal", FormId::Form2, "1000", 100},
                      SpeedCase{"Level2Below", FormId::Form2, "1490", 100},
                      SpeedCase{"Level2At", FormId::Form2, "1500", 120},
                      SpeedCase{"Level2JustBelowGoal", FormId::Form2, "1990", 120}),
    ByName{});

// The step is not worked out afresh from the score on each tick. Globo3 goes from 100 to -50 at
// the raised step, its escape leaves 490, and the next tick still moves by 150.
TEST_F(TickTest, TheRaisedStepStaysWhenEscapesTakeTheScoreBelowTheThreshold)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "500");
    globo(*w, Balloon::Globo3).setTop(100);
    tick(*w);
    ASSERT_EQ(score(*w), "490") << "globo3 escaped in the tick that raised the step";
    ASSERT_EQ(form(FormId::Form1)->velocidad(), 150);

    const double before = globo(*w, Balloon::Globo1).top();
    tick(*w);
    EXPECT_EQ(form(FormId::Form1)->velocidad(), 150);
    EXPECT_EQ(globo(*w, Balloon::Globo1).top(), before - 150);
}

class LevelOneGoalTest : public LevelTest, public ::testing::WithParamInterface<const char *> {};

// The goal has to be tested before the rise. With one life left and globo3 at 50, a rise first
// would bring a lost game instead of level 2.
TEST_P(LevelOneGoalTest, OpensAFreshLevelTwoBeforeAnyBalloonMoves)
{
    const auto w = open(FormId::Form1);
    setScore(*w, GetParam());
    setLives(*w, "1");
    globo(*w, Balloon::Globo3).setTop(50); // would escape and lose the game if it rose
    // Taken after the set-up, so the comparison below covers the score, life and top written here.
    const std::vector<std::string> before = w->snapshot();

    tick(*w);

    // Exactly one box: passing the level does not ask whether to play again.
    expectBoxes(fake.boxes.shown, {{"paso al siguiente nivel", Buttons::Ok, Icon::None}});
    EXPECT_TRUE(w->closed);
    EXPECT_EQ(w->snapshot(), before) << "nothing of level 1 moved or changed";
    ASSERT_EQ(fake.windows.open().size(), 1u);
    const auto level2 = fake.windows.open().front();
    EXPECT_EQ(level2->caption, "Nivel 2");
    EXPECT_EQ(score(*level2), "0");
    EXPECT_EQ(lives(*level2), "5");
    for (Balloon b : kBalloons) {
        EXPECT_EQ(globo(*level2, b).top(), designRect(b).top) << balloonName(b);
    }
    // A separate form instance holds level 2's step, so it starts at 100 even though level 1 ended
    // above its own threshold.
    ASSERT_NE(form(FormId::Form2), nullptr);
    EXPECT_EQ(form(FormId::Form2)->velocidad(), 100);
    EXPECT_FALSE(fake.loop.quitRequested());
    expectClosedWindowsUntouched();
}

// Two pops can end together, so the score can pass the goal between ticks.
INSTANTIATE_TEST_SUITE_P(Scores, LevelOneGoalTest, ::testing::Values("1000", "1010"),
                         [](const auto &info) { return "Score" + std::string(info.param); });

// Several balloons reaching the top in one tick. The lives and score after it show how many
// escapes were handled, and sentDown shows which ones and in what order.
struct SameTickCase {
    const char *name;
    FormId form;
    const char *lives;
    std::vector<Balloon> atTheTop; // set to a top of 100, so one rise reaches 0
    std::vector<Balloon> sentDown; // in the order they drew their left
    const char *livesAfter;
    const char *scoreAfter;
    const char *message; // null: no box
    friend void PrintTo(const SameTickCase &row, std::ostream *os) { *os << row.name; }
};

class SameTickEscapeTest : public LevelTest, public ::testing::WithParamInterface<SameTickCase> {};

TEST_P(SameTickEscapeTest, EscapesAreHandledGlobo1ThenGlobo2ThenGlobo3)
{
    const SameTickCase c = GetParam();
    const auto w = open(c.form);
    setLives(*w, c.lives);
    for (Balloon b : c.atTheTop) {
        globo(*w, b).setTop(100);
    }
    // Three different draws, so each left tells which draw a balloon received. At level 1's outer
    // width of 8400 they give floor(8401 * r): 0, 2100 and 4200.
    const std::vector<float> draws{0.0f, 0.25f, 0.5f};
    fake.random.draws.assign(draws.begin(), draws.end());
    const int width = w->outerSize.width;
    const int height = w->outerSize.height;

    bool checked = false;
    // Shared by both outcomes. In a lost game it has to run while the box is up, because the
    // window is closed afterwards and its controls must not be used then.
    const auto check = [&] {
        checked = true;
        EXPECT_EQ(lives(*w), c.livesAfter);
        EXPECT_EQ(score(*w), c.scoreAfter);
        // One draw for each balloon sent down, so an escape left unhandled draws nothing.
        EXPECT_EQ(fake.random.drawCount, static_cast<int>(c.sentDown.size()));
        for (Balloon b : kBalloons) {
            SCOPED_TRACE(balloonName(b));
            const auto down = std::find(c.sentDown.begin(), c.sentDown.end(), b);
            const bool atTop =
                std::find(c.atTheTop.begin(), c.atTheTop.end(), b) != c.atTheTop.end();
            if (down != c.sentDown.end()) {
                const auto order = static_cast<std::size_t>(down - c.sentDown.begin());
                EXPECT_EQ(globo(*w, b).left(), std::floor((width + 1.0) * draws[order]));
                EXPECT_EQ(globo(*w, b).top(), height);
            } else {
                EXPECT_EQ(globo(*w, b).left(), designRect(b).left);
                // Balloons that were not sent down have still risen by 100. In the rows where
                // globo1 takes the last life, globo3 is therefore at 0 when the box appears, moved
                // but not handled.
                EXPECT_EQ(globo(*w, b).top(), (atTop ? 100 : designRect(b).top) - 100);
            }
        }
    };
    // The loss message has an Ok button and is the moment to look. Answering No to the question
    // that follows ends the program instead of opening a new game.
    fake.boxes.answerer = [&](const ShownBox &box) {
        if (box.buttons == Buttons::Ok) {
            check();
        }
        return Answer::No;
    };

    tick(*w);

    if (c.message) {
        expectBoxes(fake.boxes.shown, {{c.message, Buttons::Ok, Icon::None},
                                       {kPlayAgain, Buttons::YesNo, Icon::Question}});
        EXPECT_EQ(fake.loop.exitStatus(), 0);
    } else {
        EXPECT_TRUE(fake.boxes.shown.empty());
        check();
    }
    // Without this, a loss box that never called check() would leave the state unexamined.
    EXPECT_TRUE(checked);
    expectClosedWindowsUntouched();
}

// Level 1 takes 10 points per handled escape, so three leave -30, while level 2 leaves the score
// at 0. When the last life goes, handling stops at that balloon: with one life, globo1's escape
// gives 0 lives and -10, and globo3 adds nothing. The message on level 1 depends on which balloon
// took the last life.
INSTANTIATE_TEST_SUITE_P(
    Escapes, SameTickEscapeTest,
    ::testing::Values(
        SameTickCase{"TwoLevel1", FormId::Form1, "5", {g1, g3}, {g1, g3}, "3", "-20", nullptr},
        SameTickCase{
            "ThreeLevel1", FormId::Form1, "5", {g1, g2, g3}, {g1, g2, g3}, "2", "-30", nullptr},
        SameTickCase{
            "ThreeLevel2", FormId::Form2, "5", {g1, g2, g3}, {g1, g2, g3}, "2", "0", nullptr},
        SameTickCase{"TheSecondTakesTheLastLife",
                     FormId::Form1,
                     "2",
                     {g1, g3},
                     {g1, g3},
                     "0",
                     "-20",
                     "perdiste por ser bueno"},
        SameTickCase{"TheFirstTakesTheLastLifeAndTheSecondIsNotHandled",
                     FormId::Form1,
                     "1",
                     {g1, g3},
                     {g1},
                     "0",
                     "-10",
                     "perdiste"},
        SameTickCase{"TheFirstTakesTheLastLifeLevel2",
                     FormId::Form2,
                     "1",
                     {g1, g3},
                     {g1},
                     "0",
                     "0",
                     "perdiste por ser bueno"}),
    ByName{});

// Being sent to the bottom moves the balloon and leaves its picture and tag alone. The bonus stays
// valid: the escape takes the lives from 5 to 4 and the later press brings them back to 5.
TEST_F(TickTest, ABonusBalloonThatEscapesKeepsItsPictureAndMarkAndStillGivesItsLife)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "50");
    FakeImage &g = globo(*w, Balloon::Globo3);
    g.setPicture(std::make_shared<FakePicture>("globobonus.bmp"));
    g.setTag("bonus");
    g.setTop(100);

    tick(*w);
    EXPECT_EQ(g.top(), w->outerSize.height);
    EXPECT_EQ(pictureName(g.picture()), "globobonus.bmp");
    EXPECT_EQ(g.tag(), "bonus");
    EXPECT_EQ(lives(*w), "4");
    EXPECT_EQ(score(*w), "40");

    press(*w, Balloon::Globo3);
    EXPECT_EQ(lives(*w), "5");
    EXPECT_EQ(g.tag(), "");
}

// Ticks come every 0.055 s, so running to 0.175 s covers those at 0.055, 0.110 and 0.165 and stops
// before the fourth. In the call log s is a seed and d a draw.
TEST_F(TickTest, EveryTickReseedsFromTheClockBeforeItDraws)
{
    const auto w = open(FormId::Form1);
    // Puts an escape, and with it a draw, into the first tick; the other two ticks then only seed.
    globo(*w, Balloon::Globo3).setTop(100);
    runUntil(3 * 0.055 + 0.01);
    ASSERT_EQ(w->ticks, 3);
    EXPECT_EQ(fake.random.calls, "sdss") << "globo3's escape draws after the first seed";
    ASSERT_EQ(fake.random.seeds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // A second clock set to the tick's own time gives the expected seed. The tolerance of 1
        // allows for rounding in the time and in the conversion.
        FakeClock at;
        at.set(0.055 * static_cast<double>(i + 1));
        EXPECT_NEAR(static_cast<double>(fake.random.seeds[i]), static_cast<double>(at.timeOfDay()),
                    1.0)
            << "tick " << i + 1;
    }
}

} // namespace
} // namespace nubario::testing
