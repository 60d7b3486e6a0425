// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The end of a game: the lose sequence, the play-again question, level 2's
// win, and the boxes holding the window's ticks and presses back.

#include "tests/level/level_test_support.h"
#include "tests/support/case_names.h"

#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// One return to the bottom: the number of the tick, counted from 1, and the balloon. The defaulted
// comparison lets whole lists be compared, and a failure prints entries as balloon@tick.
struct Escape {
    int tick;
    Balloon balloon;
    friend bool operator==(const Escape &, const Escape &) = default;
    friend void PrintTo(const Escape &e, std::ostream *os)
    {
        *os << balloonName(e.balloon) << "@" << e.tick;
    }
};

class GameEndTest : public LevelTest {
protected:
    // A balloon whose top went up since `before` came back from the bottom:
    // the rise alone only ever lowers it.
    static void collectEscapes(FakeWindowState &w, int tick, std::array<double, 3> &before,
                               std::vector<Escape> &escapes)
    {
        const std::array<double, 3> now = tops(w);
        // Balloons that escape in the same tick are listed in the order of `kBalloons`, whatever
        // order the game handled them in. `tops` must give its values in that same order.
        for (std::size_t i = 0; i < kBalloons.size(); ++i) {
            if (now[i] > before[i]) {
                escapes.push_back({tick, kBalloons[i]});
            }
        }
        // The new tops become the base for the next call. A skipped tick would put an escape under
        // the wrong number, so the caller collects once per tick.
        before = now;
    }
};

// `message` depends on who took the last life: "perdiste" when it was globo1 on level 1, "perdiste
// por ser bueno" in the other rows. `scoreAtLoss` is -10 for each escape on level 1 and 0 on level
// 2.
struct LoseCase {
    const char *name;
    FormId form;
    const char *lives;
    std::vector<Escape> escapes; // the last one took the last life
    const char *message;
    const char *scoreAtLoss;
    friend void PrintTo(const LoseCase &row, std::ostream *os) { *os << row.name; }
};

class LoseTest : public GameEndTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseTest, WithNoClicksTheGameIsLostAtTheEscapeThatBringsLivesToZero)
{
    const LoseCase c = GetParam();
    const auto w = open(c.form);
    setLives(*w, c.lives);

    std::vector<Escape> escapes;
    std::array<double, 3> before = tops(*w);
    int t = 0;
    std::string scoreAtBox;
    std::string livesAtBox;
    // The box opens in the middle of the losing tick, so the last escape, the score and the lives
    // are read here, while the window is still open. Once the question is answered the window is
    // closed.
    fake.boxes.answerer = [&](const ShownBox &box) {
        if (box.buttons == Buttons::Ok) {
            collectEscapes(*w, t, before, escapes);
            scoreAtBox = score(*w);
            livesAtBox = lives(*w);
            return Answer::Ok;
        }
        return Answer::No;
    };
    // The limit of 1000 ticks turns a game that is never lost into a failed case instead of an
    // endless loop.
    while (fake.boxes.shown.empty() && t < 1000) {
        ++t;
        tick(*w);
        // The losing tick was already collected when its box opened, so it is skipped here.
        if (fake.boxes.shown.empty()) {
            collectEscapes(*w, t, before, escapes);
        }
    }

    // The first escape is the start height over the step of 100: globo1 on level 1 starts at 3600
    // and goes at tick 36. Later ones add the full trip: 23 + 61 = 84, 30 + 61 = 91, 84 + 61 = 145
    // on level 1, and 23 + 59 = 82 on level 2.
    EXPECT_EQ(escapes, c.escapes);
    EXPECT_EQ(scoreAtBox, c.scoreAtLoss);
    EXPECT_EQ(livesAtBox, "0");
    expectBoxes(fake.boxes.shown, {{c.message, Buttons::Ok, Icon::None},
                                   {kPlayAgain, Buttons::YesNo, Icon::Question}});
    EXPECT_EQ(fake.loop.exitStatus(), 0) << "No ends the program";
    EXPECT_TRUE(w->closed);

    const int ticks = w->ticks;
    runUntil(10.0);
    EXPECT_EQ(w->ticks, ticks) << "ticked after the end";
    EXPECT_EQ(fake.boxes.shown.size(), 2u);
    expectClosedWindowsUntouched();
}

// Back from the bottom, a balloon needs ceil(6075 / 100) = 61 ticks in level
// 1 and ceil(5820 / 100) = 59 in level 2 (the stand-in's outer heights).
INSTANTIATE_TEST_SUITE_P(
    Lives, LoseTest,
    ::testing::Values(LoseCase{"FiveLivesLevel1",
                               FormId::Form1,
                               "5",
                               {{23, g3}, {30, g2}, {36, g1}, {84, g3}, {91, g2}},
                               "perdiste por ser bueno",
                               "-50"},
                      LoseCase{"FiveLivesLevel2",
                               FormId::Form2,
                               "5",
                               {{23, g3}, {30, g2}, {36, g1}, {82, g3}, {89, g2}},
                               "perdiste por ser bueno",
                               "0"},
                      LoseCase{"OneLifeGoesAtTheFirstEscape",
                               FormId::Form1,
                               "1",
                               {{23, g3}},
                               "perdiste por ser bueno",
                               "-10"},
                      LoseCase{"Globo3TakesTheLastLifeLevel2",
                               FormId::Form2,
                               "1",
                               {{23, g3}},
                               "perdiste por ser bueno",
                               "0"},
                      LoseCase{"Globo1TakesTheLastLifeLevel1",
                               FormId::Form1,
                               "3",
                               {{23, g3}, {30, g2}, {36, g1}},
                               "perdiste",
                               "-30"},
                      LoseCase{"Globo1TakesTheLastLifeLevel2",
                               FormId::Form2,
                               "3",
                               {{23, g3}, {30, g2}, {36, g1}},
                               "perdiste por ser bueno",
                               "0"},
                      LoseCase{"SixLivesTakeSixEscapes",
                               FormId::Form1,
                               "6",
                               {{23, g3}, {30, g2}, {36, g1}, {84, g3}, {91, g2}, {97, g1}},
                               "perdiste",
                               "-60"},
                      LoseCase{
                          "SevenLivesTakeSevenEscapes",
                          FormId::Form1,
                          "7",
                          {{23, g3}, {30, g2}, {36, g1}, {84, g3}, {91, g2}, {97, g1}, {145, g3}},
                          "perdiste por ser bueno",
                          "-70"}),
    ByName{});

// The scores are below each level's goal, so the tick can only lose the game, and they differ from
// 0, so a score carried over into the new game would show.
struct PlayAgainCase {
    FormId form;
    const char *score;
    const char *globo1Message;
    friend void PrintTo(const PlayAgainCase &c, std::ostream *os) { *os << c.globo1Message; }
};

class PlayAgainTest : public LevelTest, public ::testing::WithParamInterface<PlayAgainCase> {};

TEST_P(PlayAgainTest, YesLeavesExactlyOneWindowOpenAFreshLevelOne)
{
    const PlayAgainCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, c.score);
    setLives(*w, "1");
    // Both balloons escape in the same tick with one life left. Globo1 is handled first and its
    // loss runs both boxes, so the rest of the tick comes back to a window that Yes has already
    // replaced.
    globo(*w, Balloon::Globo1).setTop(100);
    globo(*w, Balloon::Globo3).setTop(100); // its escape must not be handled after Yes
    fake.boxes.yesNoAnswers = {Answer::Yes};

    tick(*w);

    expectBoxes(fake.boxes.shown, {{c.globo1Message, Buttons::Ok, Icon::None},
                                   {kPlayAgain, Buttons::YesNo, Icon::Question}});
    EXPECT_TRUE(w->closed);
    ASSERT_EQ(fake.windows.open().size(), 1u);
    const auto fresh = fake.windows.open().front();
    EXPECT_NE(fresh, w);
    expectFresh(fresh, "Nivel 1");
    EXPECT_FALSE(flow->isOpen(FormId::Form2));
    // A second draw would mean that the old tick went on to globo3 after the answer.
    EXPECT_EQ(fake.random.drawCount, 1) << "only globo1 went to the bottom";

    const int oldTicks = w->ticks;
    // Running on shows that the old window's timer has stopped and that the new one's is going,
    // while the program itself has not ended.
    runUntil(1.0);
    EXPECT_EQ(w->ticks, oldTicks);
    EXPECT_GT(fresh->ticks, 0);
    EXPECT_FALSE(fake.loop.ended());
    expectClosedWindowsUntouched();
}

INSTANTIATE_TEST_SUITE_P(BothLevels, PlayAgainTest,
                         ::testing::Values(PlayAgainCase{FormId::Form1, "730", "perdiste"},
                                           PlayAgainCase{FormId::Form2, "1800",
                                                         "perdiste por ser bueno"}),
                         [](const auto &info) { return formName(info.param.form); });

class LevelTwoGoalTest : public LevelTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(LevelTwoGoalTest, ThePopReachingTwoThousandWinsAndThePlayAgainQuestionDecides)
{
    const auto w = open(FormId::Form2);
    setScore(*w, "1990");
    fake.boxes.yesNoAnswers = {GetParam()};

    // The hit runs from 0 to 0.2 s. The ticks at 0.055, 0.11 and 0.165 s come before its ten
    // points, and the goal is checked by a tick, not by the pop, so no box is open when the press
    // returns.
    press(*w, Balloon::Globo2);
    ASSERT_EQ(score(*w), "2000");
    EXPECT_TRUE(fake.boxes.shown.empty()) << "the ticks during the burst saw 1990";

    runUntil(0.25); // the fresh level 1 of a Yes opens at 0.22 and first ticks at 0.275
    expectBoxes(fake.boxes.shown, {{"paso a la siguiente nivel", Buttons::Ok, Icon::None},
                                   {kPlayAgain, Buttons::YesNo, Icon::Question}});
    EXPECT_NEAR(fake.boxes.shown[0].time, 0.22, 1e-9) << "the first tick after the pop";
    EXPECT_TRUE(w->closed);
    if (GetParam() == Answer::Yes) {
        ASSERT_EQ(fake.windows.open().size(), 1u);
        expectFresh(fake.windows.open().front(), "Nivel 1");
        // Left alone, the new game loses its fifth life at its tick 91, which is 5.005 s after it
        // opened at 0.22 s. Stopping at 5.0 s stays short of that, so a third box could only come
        // from the old game.
        runUntil(5.0);
        EXPECT_EQ(fake.boxes.shown.size(), 2u) << "the won game is over";
    } else {
        EXPECT_EQ(fake.loop.exitStatus(), 0);
        EXPECT_TRUE(fake.windows.open().empty());
    }
    expectClosedWindowsUntouched();
}

INSTANTIATE_TEST_SUITE_P(Answers, LevelTwoGoalTest, ::testing::Values(Answer::Yes, Answer::No),
                         [](const auto &info) { return answerName(info.param); });

TEST_F(GameEndTest, NoTickOrPressActsWhileABoxIsOpenAndMissedPeriodsAreNotMadeUp)
{
    const auto w = open(FormId::Form1);
    setLives(*w, "1");
    globo(*w, Balloon::Globo3).setTop(100);

    // Qt keeps delivering timer events while a modal box runs; a platform
    // might let a press through too. Three seconds pass before the answer.
    std::size_t seedsDuring = 0;
    std::size_t boxesDuring = 0;
    std::array<double, 3> topsBefore{};
    std::array<double, 3> topsAfter{};
    fake.boxes.answerer = [&](const ShownBox &box) {
        if (box.buttons == Buttons::YesNo) {
            return Answer::Yes;
        }
        // Ticks and presses both set a new seed, so an unchanged seed count shows that neither got
        // through, even one that moved nothing.
        const std::size_t seeds = fake.random.seeds.size();
        topsBefore = tops(*w);
        // Each round moves the clock by one full period and offers both a tick and a press, so the
        // box stays open for 54 * 0.055 = 2.97 s. The press goes straight to the window's handler,
        // leaving it to the game to refuse it.
        for (int i = 0; i < 54; ++i) {
            fake.clock.advance(0.055);
            fake.loop.deliverTick(*w);
            w->events->imagePressed(level::kGlobo1, {});
        }
        topsAfter = tops(*w);
        seedsDuring = fake.random.seeds.size() - seeds;
        boxesDuring = fake.boxes.shown.size();
        return Answer::Ok;
    };

    runUntil(0.06);
    ASSERT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_EQ(seedsDuring, 0u) << "a tick ran under the box";
    EXPECT_EQ(topsAfter, topsBefore);
    // The count is read while the first box is still open, so the one box is the message itself;
    // the question comes after it is answered.
    EXPECT_EQ(boxesDuring, 1u) << "a second box opened over the first";
    EXPECT_EQ(fake.pictures.loads["dibujo.bmp"], 0) << "a press got past the box";

    const auto fresh = fake.windows.open().front();
    ASSERT_NE(fresh, w);
    // The box opened at the tick at 0.055 s and the answers take no time, so the new window is
    // created at 0.055 + 2.97 = 3.025 s.
    EXPECT_NEAR(fresh->createdAt, 0.055 + 54 * 0.055, 1e-9);
    const std::size_t seedsBefore = fake.random.seeds.size();
    // The extra 0.01 s lets the tenth tick in without reaching the eleventh. If the 54 missed
    // periods were made up, the new window would have more than ten ticks and globo1 would be
    // higher than 3600 - 1000 = 2600.
    runUntil(fresh->createdAt + 10 * 0.055 + 0.01);
    EXPECT_EQ(fresh->ticks, 10);
    EXPECT_EQ(fake.random.seeds.size() - seedsBefore, 10u);
    EXPECT_EQ(globo(*fresh, Balloon::Globo1).top(), 3600 - 10 * 100);
    expectClosedWindowsUntouched();
}

} // namespace
} // namespace nubario::testing
