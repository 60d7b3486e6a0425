// The game tick: the rise, escapes, speed-up, the goal, the lose sequence and
// what the tick's boxes do to later ticks.

#include "level/level_form.h"
#include "tests/game/game_test_support.h"

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

namespace nubario::testing {
namespace {

using app::FormId;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Opens level windows on fakes, sets score, lives or balloon tops directly, and then runs ticks
// either by hand with tick() or by moving the clock with runUntil(). What happened is read back
// from the fake window, the recorded boxes, the random source and the form's velocidad. A
// balloon's position in this array is also its index in the arrays that tops() returns, so the
// order here and there must stay the same. Where a tick opens a box, an answerer may inspect the
// window from inside that tick, before the answer closes it. The parameter tables hold expected
// values worked out by hand from a step of 100, raised to 150 in level 1 or 120 in level 2.
constexpr std::array<Balloon, 3> kBalloons{Balloon::Globo1, Balloon::Globo2, Balloon::Globo3};
constexpr const char *kPlayAgain = "dasea jugar otra vez";

const char *balloonName(Balloon b)
{
    switch (b) {
    case Balloon::Globo1:
        return "globo1";
    case Balloon::Globo2:
        return "globo2";
    case Balloon::Globo3:
        return "globo3";
    }
    return "?";
}

// Reads the level's own layout constants, so expectations built on it follow a moved balloon. The
// literal tick numbers in the tables do not: 23, 30 and 36 assume tops of 2280, 3000 and 3600.
double designTop(Balloon b)
{
    switch (b) {
    case Balloon::Globo1:
        return level::kGlobo1Rect.top;
    case Balloon::Globo2:
        return level::kGlobo2Rect.top;
    case Balloon::Globo3:
        return level::kGlobo3Rect.top;
    }
    return 0;
}

double designLeft(Balloon b)
{
    switch (b) {
    case Balloon::Globo1:
        return level::kGlobo1Rect.left;
    case Balloon::Globo2:
        return level::kGlobo2Rect.left;
    case Balloon::Globo3:
        return level::kGlobo3Rect.left;
    }
    return 0;
}

// Equality covers both the tick and the balloon, so comparing two lists of these also checks their
// order. PrintTo is found by GoogleTest and makes a mismatch read as globo3@23 instead of raw
// bytes.
struct Escape {
    int tick;
    Balloon balloon;
    friend bool operator==(const Escape &, const Escape &) = default;
    friend void PrintTo(const Escape &e, std::ostream *os)
    {
        *os << balloonName(e.balloon) << "@" << e.tick;
    }
};

class TickTest : public GameTest {
protected:
    // Reaches the form behind a window, since velocidad is read from the form and not from the
    // window. The cast gives null when the instance is missing or is another kind of form, so a
    // caller unsure of either must check before using it.
    std::shared_ptr<level::LevelForm> form(FormId id) const
    {
        return std::dynamic_pointer_cast<level::LevelForm>(flow->instance(id));
    }

    static std::array<double, 3> tops(FakeWindowState &w)
    {
        return {globo(w, Balloon::Globo1).top(), globo(w, Balloon::Globo2).top(),
                globo(w, Balloon::Globo3).top()};
    }

    // A balloon whose top went up since `before` came back from the bottom:
    // the rise alone only ever lowers it.
    static void collectEscapes(FakeWindowState &w, int tick, std::array<double, 3> &before,
                               std::vector<Escape> &escapes)
    {
        const std::array<double, 3> now = tops(w);
        for (std::size_t i = 0; i < kBalloons.size(); ++i) {
            // Only a net increase counts, so this must run after each single tick. Balloons that
            // escape in the same tick are listed in array order, whatever order the game handled
            // them in.
            if (now[i] > before[i])
                escapes.push_back({tick, kBalloons[i]});
        }
        // The baseline has to move on every call. With a stale one, globo3 sent from 80 to 6075
        // would be reported again on each following tick until it had risen back to 80.
        before = now;
    }

    static void expectBoxes(const std::vector<ShownBox> &shown,
                            const std::vector<std::tuple<std::string, Buttons, Icon>> &expected)
    {
        // The loop indexes shown by the length of expected, so a missing box must stop the helper
        // here. The ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::get<0>(expected[i]));
            EXPECT_EQ(shown[i].text, std::get<0>(expected[i]));
            EXPECT_EQ(shown[i].buttons, std::get<1>(expected[i]));
            EXPECT_EQ(shown[i].icon, std::get<2>(expected[i]));
        }
    }

    // A fresh level 1 in every respect a new game promises.
    void expectFreshLevelOne(const std::shared_ptr<FakeWindowState> &w)
    {
        // Stops before the null window is dereferenced. Call this helper before the new window's
        // first tick, because one rise of 100 already breaks the comparison with the design tops.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(w->caption, "Nivel 1");
        EXPECT_EQ(score(*w), "0");
        EXPECT_EQ(lives(*w), "5");
        for (Balloon b : kBalloons) {
            SCOPED_TRACE(balloonName(b));
            EXPECT_EQ(globo(*w, b).left(), designLeft(b));
            EXPECT_EQ(globo(*w, b).top(), designTop(b));
            EXPECT_EQ(pictureName(globo(*w, b).picture()), "<balloon>");
            EXPECT_EQ(globo(*w, b).tag(), "");
        }
        // The window can look fresh while the form still carries a raised step from the lost or
        // won game, so the step is checked separately.
        ASSERT_NE(form(FormId::Form1), nullptr);
        EXPECT_EQ(form(FormId::Form1)->velocidad(), 100);
    }
};

class FreshWindowEscapeTest : public TickTest, public ::testing::WithParamInterface<FormId> {};

// Finds the first escape of each balloon by watching its top jump up, and keeps the top it had one
// tick earlier. Globo3 starts at 2280 and stands at 80 after 22 ticks, so tick 23 takes it to -20.
// Globo2 reaches 100 after 29 ticks and globo1 after 35, so their next rise lands on 0, which must
// count as an escape too.
TEST_P(FreshWindowEscapeTest, Globo3EscapesAtTick23BelowZeroAndTheOthersAtExactlyZero)
{
    const auto w = open(GetParam());
    const int outerHeight = w->outerSize.height;
    // Enough lives that the three escapes cannot lose the game and close the window in the middle
    // of the loop.
    setLives(*w, "100");

    struct Seen {
        int tick = 0;
        double topBefore = 0;
    };
    std::array<Seen, 3> first{};
    std::array<double, 3> before = tops(*w);
    for (int t = 1; t <= 36; ++t) {
        tick(*w);
        const std::array<double, 3> now = tops(*w);
        for (std::size_t i = 0; i < 3; ++i) {
            // A tick of 0 means not seen yet, which works because the loop counts from 1. The
            // guard keeps the first escape only.
            if (now[i] > before[i] && first[i].tick == 0) {
                first[i] = {t, before[i]};
                // An escaping balloon is placed at the full outer height and does not rise again
                // in that tick; otherwise it would show outerHeight - 100 here.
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

// Both levels share one set of expected ticks because a first escape depends on the design top and
// the step, not on the window's height.
INSTANTIATE_TEST_SUITE_P(BothLevels, FreshWindowEscapeTest,
                         ::testing::Values(FormId::Form1, FormId::Form2));

// One window height and one step, with the number of ticks a balloon needs to climb from the
// bottom and escape again.
struct ReturnCase {
    const char *name;
    FormId form;
    int outerHeight; // 0: the window as created
    const char *score;
    int velocidad;
    int escapeTick; // ceil(H / velocidad)
};

class ReturnedBalloonTest : public TickTest, public ::testing::WithParamInterface<ReturnCase> {};

// Forces one escape to put globo3 at the bottom, then counts ticks until its top jumps up again.
// The starting tick is not counted, since the balloon ends it exactly at the outer height.
TEST_P(ReturnedBalloonTest, EscapesAtTheCeilingOfOuterHeightOverVelocidad)
{
    const ReturnCase c = GetParam();
    const auto w = open(c.form);
    // Changed before the first tick, because the escape reads the height at the moment it sends
    // the balloon down.
    if (c.outerHeight != 0)
        w->outerSize.height = c.outerHeight;
    const int h = w->outerSize.height;
    setScore(*w, c.score);
    setLives(*w, "100");
    // From a top of 1 any of the steps used here goes below zero, so the first tick is sure to
    // send the balloon down.
    globo(*w, Balloon::Globo3).setTop(1);

    tick(*w);
    ASSERT_EQ(globo(*w, Balloon::Globo3).top(), h) << "sent to the bottom at the first tick";
    ASSERT_EQ(form(c.form)->velocidad(), c.velocidad);

    int ticks = 0;
    double top = h;
    // The bound turns a balloon that never comes back into a failed comparison instead of an
    // endless loop.
    while (ticks < 1000) {
        tick(*w);
        ++ticks;
        const double now = globo(*w, Balloon::Globo3).top();
        if (now > top)
            break;
        top = now;
    }
    EXPECT_EQ(ticks, c.escapeTick);
    // Ties the literal in the table to the formula, so a wrong table entry cannot pass just
    // because the game happens to agree with it.
    EXPECT_EQ(ticks, static_cast<int>(std::ceil(static_cast<double>(h) / c.velocidad)));
}

// The division is rounded up: 6075 / 150 is 40.5 and gives 41, and 5415 / 120 is 45.125 and gives
// 46. The last case divides evenly, 6000 / 100, and must give 60 and not 61, because a top of
// exactly 0 escapes.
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
    [](const auto &info) { return std::string(info.param.name); });

struct LoseCase {
    const char *name;
    FormId form;
    const char *lives;
    std::vector<Escape> escapes; // the last one took the last life
    // In level 1 this depends on which balloon takes the last life: globo1 gives the short
    // message, globo2 and globo3 the long one. In level 2 the long one appears for globo1 as well.
    const char *message;
    // In level 1 each escape takes 10 points and the score may go negative, so five escapes from 0
    // give -50. In level 2 a score of 0 stays at 0.
    const char *scoreAtLoss;
};

class LoseTest : public TickTest, public ::testing::WithParamInterface<LoseCase> {};

// Ticks without a single press until a box appears, recording each escape on the way. The last
// escape happens in the same tick as the box, so it is recorded from inside the answerer, while
// the lost window is still showing its final state.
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
    // Runs inside tick(), at the moment a box opens. The Ok box is the loss message, so score and
    // lives are copied there; the question that follows is answered No to end the program.
    fake.boxes.answerer = [&](const ShownBox &box) {
        if (box.buttons == Buttons::Ok) {
            collectEscapes(*w, t, before, escapes);
            scoreAtBox = score(*w);
            livesAtBox = lives(*w);
            return Answer::Ok;
        }
        return Answer::No;
    };
    while (fake.boxes.shown.empty() && t < 1000) {
        // Counted before the tick, because the answerer runs during it and stamps the last escape
        // with t.
        ++t;
        tick(*w);
        // Once a box has been shown, the answerer has already collected this tick's escapes.
        if (fake.boxes.shown.empty())
            collectEscapes(*w, t, before, escapes);
    }

    EXPECT_EQ(escapes, c.escapes);
    EXPECT_EQ(scoreAtBox, c.scoreAtLoss);
    EXPECT_EQ(livesAtBox, "0");
    expectBoxes(fake.boxes.shown, {{c.message, Buttons::Ok, Icon::None},
                                   {kPlayAgain, Buttons::YesNo, Icon::Question}});
    EXPECT_EQ(fake.loop.exitStatus(), 0) << "No ends the program";
    EXPECT_TRUE(w->closed);

    // Moving the clock well past the end shows that the timer of the closed window no longer
    // reaches it and that no further box opens.
    const int ticks = w->ticks;
    runUntil(10.0);
    EXPECT_EQ(w->ticks, ticks) << "ticked after the end";
    EXPECT_EQ(fake.boxes.shown.size(), 2u);
    expectClosedWindowsUntouched();
}

constexpr auto g1 = Balloon::Globo1;
constexpr auto g2 = Balloon::Globo2;
constexpr auto g3 = Balloon::Globo3;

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
    [](const auto &info) { return std::string(info.param.name); });

// A score set before a single tick and the step expected after it.
struct SpeedCase {
    const char *name;
    FormId form;
    const char *score;
    int velocidad;
};

class SpeedUpTest : public TickTest, public ::testing::WithParamInterface<SpeedCase> {};

// One tick is enough to show the order: the score is compared first and the new step is used for
// the rise that follows. At 500 in level 1 each balloon must already be 150 higher, not 100.
TEST_P(SpeedUpTest, TheThresholdIncludesItsValueAndTheRaisedStepMovesTheSameTick)
{
    const SpeedCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, c.score);
    tick(*w);
    EXPECT_TRUE(fake.boxes.shown.empty()) << "not the goal";
    ASSERT_TRUE(w->isOpen());
    EXPECT_EQ(form(c.form)->velocidad(), c.velocidad);
    for (Balloon b : kBalloons)
        EXPECT_EQ(globo(*w, b).top(), designTop(b) - c.velocidad) << balloonName(b);
    EXPECT_EQ(score(*w), c.score);
}

// Each level has its own threshold: 500 is fast in level 1 but changes nothing in level 2, which
// waits for 1500. The scores just below the goals, 990 and 1990, keep the raised step without
// ending the level.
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
    [](const auto &info) { return std::string(info.param.name); });

// The step is raised once and not worked out anew from the score at each tick. Here the score
// drops from 500 to 490 within the very tick that raised the step, and the next tick must still
// move by 150.
TEST_F(TickTest, TheRaisedStepStaysWhenEscapesTakeTheScoreBelowTheThreshold)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "500");
    // With the raised step this balloon goes from 100 to -50, so its escape comes after the
    // speed-up in the same tick.
    globo(*w, Balloon::Globo3).setTop(100);
    tick(*w);
    ASSERT_EQ(score(*w), "490") << "globo3 escaped in the tick that raised the step";
    ASSERT_EQ(form(FormId::Form1)->velocidad(), 150);

    const double before = globo(*w, Balloon::Globo1).top();
    tick(*w);
    EXPECT_EQ(form(FormId::Form1)->velocidad(), 150);
    EXPECT_EQ(globo(*w, Balloon::Globo1).top(), before - 150);
}

class LevelOneGoalTest : public TickTest, public ::testing::WithParamInterface<const char *> {};

// The goal is checked ahead of the rise. Globo3 stands at 50 with one life left, so if the
// balloons moved first the game would be lost instead of passing to level 2.
TEST_P(LevelOneGoalTest, OpensAFreshLevelTwoBeforeAnyBalloonMoves)
{
    const auto w = open(FormId::Form1);
    setScore(*w, GetParam());
    setLives(*w, "1");
    globo(*w, Balloon::Globo3).setTop(50); // would escape and lose the game if it rose
    // Taken after the setup and compared after the window has closed, so it catches any change the
    // tick made to level 1 on its way out.
    const std::vector<std::string> before = w->snapshot();

    tick(*w);

    expectBoxes(fake.boxes.shown, {{"paso al siguiente nivel", Buttons::Ok, Icon::None}});
    EXPECT_TRUE(w->closed);
    EXPECT_EQ(w->snapshot(), before) << "nothing of level 1 moved or changed";
    ASSERT_EQ(fake.windows.open().size(), 1u);
    const auto level2 = fake.windows.open().front();
    EXPECT_EQ(level2->caption, "Nivel 2");
    EXPECT_EQ(score(*level2), "0");
    EXPECT_EQ(lives(*level2), "5");
    for (Balloon b : kBalloons)
        EXPECT_EQ(globo(*level2, b).top(), designTop(b)) << balloonName(b);
    ASSERT_NE(form(FormId::Form2), nullptr);
    // Level 1 ended with a score beyond its own speed-up threshold; the new form must start from
    // the base step all the same.
    EXPECT_EQ(form(FormId::Form2)->velocidad(), 100);
    EXPECT_FALSE(fake.loop.quitRequested());
    expectClosedWindowsUntouched();
}

// Two pops can end together, so the score can pass the goal between ticks.
INSTANTIATE_TEST_SUITE_P(Scores, LevelOneGoalTest, ::testing::Values("1000", "1010"));

// Several balloons put within one rise of the top, with the state expected once the tick's escapes
// are handled or the loss message opens.
struct SameTickCase {
    const char *name;
    FormId form;
    const char *lives;
    std::vector<Balloon> atTheTop; // set to a top of 100, so one rise reaches 0
    std::vector<Balloon> sentDown; // in the order they drew their left
    const char *livesAfter;
    const char *scoreAfter;
    const char *message; // null: no box
};

class SameTickEscapeTest : public TickTest, public ::testing::WithParamInterface<SameTickCase> {};

// The order is read from the random draws: each balloon sent down takes the next draw for its
// left, so the draw it got tells when it was handled. The loss cases also show that handling stops
// at the escape that takes the last life.
TEST_P(SameTickEscapeTest, EscapesAreHandledGlobo1ThenGlobo2ThenGlobo3)
{
    const SameTickCase c = GetParam();
    const auto w = open(c.form);
    setLives(*w, c.lives);
    for (Balloon b : c.atTheTop)
        globo(*w, b).setTop(100);
    // Three different values, so that two balloons handled in the wrong order get visibly
    // different lefts. All three are exact in binary, which lets the left be compared without a
    // tolerance.
    const std::vector<float> draws{0.0f, 0.25f, 0.5f};
    fake.random.draws.assign(draws.begin(), draws.end());
    const int width = w->outerSize.width;
    const int height = w->outerSize.height;

    bool checked = false;
    // Shared by both kinds of case. When the game is lost it runs while the Ok box is open, before
    // the window closes; otherwise it runs after the tick.
    const auto check = [&] {
        checked = true;
        EXPECT_EQ(lives(*w), c.livesAfter);
        EXPECT_EQ(score(*w), c.scoreAfter);
        // One draw per balloon sent down, so an escape handled after the last life would show up
        // as an extra draw.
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
                EXPECT_EQ(globo(*w, b).left(), designLeft(b));
                // A balloon that was not sent down has still made its rise. In the case with one
                // life, globo3 is left at 100 - 100 = 0 with its design left, because all balloons
                // rise before any escape is handled.
                EXPECT_EQ(globo(*w, b).top(), (atTop ? 100 : designTop(b)) - 100);
            }
        }
    };
    fake.boxes.answerer = [&](const ShownBox &box) {
        if (box.buttons == Buttons::Ok)
            check();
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
    // Without this a loss case whose Ok box never opened would skip the state checks unnoticed.
    EXPECT_TRUE(checked);
    expectClosedWindowsUntouched();
}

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
    [](const auto &info) { return std::string(info.param.name); });

// An escape moves the balloon but leaves the bonus on it. It costs a life and 10 points like any
// other, 5 to 4 and 50 to 40, and popping the balloon later still gives the life back and clears
// the mark.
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

struct PlayAgainCase {
    FormId form;
    const char *score;
    const char *globo1Message;
    friend void PrintTo(const PlayAgainCase &c, std::ostream *os) { *os << c.globo1Message; }
};

class PlayAgainTest : public TickTest, public ::testing::WithParamInterface<PlayAgainCase> {};

// Globo1 and globo3 both reach the top in one tick, and globo1 takes the last life. After Yes the
// old game's tick must do nothing more, though globo3 is still waiting at the top: a second escape
// would touch a closed window or open more boxes.
TEST_P(PlayAgainTest, YesLeavesExactlyOneWindowOpenAFreshLevelOne)
{
    const PlayAgainCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, c.score);
    setLives(*w, "1");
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
    expectFreshLevelOne(fresh);
    EXPECT_FALSE(flow->isOpen(FormId::Form2));
    // The count covers the fresh window as well, so it also shows that opening a level draws
    // nothing.
    EXPECT_EQ(fake.random.drawCount, 1) << "only globo1 went to the bottom";

    const int oldTicks = w->ticks;
    // The clock is used here rather than tick(), to show that only the new window's timer is still
    // running.
    runUntil(1.0);
    EXPECT_EQ(w->ticks, oldTicks);
    EXPECT_GT(fresh->ticks, 0);
    EXPECT_FALSE(fake.loop.ended());
    expectClosedWindowsUntouched();
}

INSTANTIATE_TEST_SUITE_P(BothLevels, PlayAgainTest,
                         ::testing::Values(PlayAgainCase{FormId::Form1, "730", "perdiste"},
                                           PlayAgainCase{FormId::Form2, "1800",
                                                         "perdiste por ser bueno"}));

class LevelTwoGoalTest : public TickTest, public ::testing::WithParamInterface<Answer> {};

// The win is noticed by a tick and not by the press itself. The press raises the score from 1990
// to 2000 with no box yet, and the box comes at the next timer period, the fourth, at 4 * 0.055 =
// 0.22 seconds.
TEST_P(LevelTwoGoalTest, ThePopReachingTwoThousandWinsAndThePlayAgainQuestionDecides)
{
    const auto w = open(FormId::Form2);
    setScore(*w, "1990");
    fake.boxes.yesNoAnswers = {GetParam()};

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
        expectFreshLevelOne(fake.windows.open().front());
        // Stops short of the fresh game's own loss. With no presses its fifth life goes at tick
        // 91, which is 0.22 + 91 * 0.055 = 5.225 seconds, so a third box before 5.0 could only
        // come from the won game.
        runUntil(5.0);
        EXPECT_EQ(fake.boxes.shown.size(), 2u) << "the won game is over";
    } else {
        EXPECT_EQ(fake.loop.exitStatus(), 0);
        EXPECT_TRUE(fake.windows.open().empty());
    }
    expectClosedWindowsUntouched();
}

INSTANTIATE_TEST_SUITE_P(Answers, LevelTwoGoalTest, ::testing::Values(Answer::Yes, Answer::No));

// The answerer delivers ticks and presses by hand while the loss message is open, and counts what
// got through. Then the new window is run for ten periods to show that the time spent under the
// box is not caught up.
TEST_F(TickTest, NoTickOrPressActsWhileABoxIsOpenAndMissedPeriodsAreNotMadeUp)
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
        if (box.buttons == Buttons::YesNo)
            return Answer::Yes;
        // Each tick that acts reseeds the random source once, so the number of seeds serves as a
        // count of ticks that did real work.
        const std::size_t seeds = fake.random.seeds.size();
        topsBefore = tops(*w);
        // 54 periods of 0.055 are 2.97 seconds, each with a timer event and a press on globo1.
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

    // Just past the first period, so the loop delivers one tick of its own, the one in which
    // globo3 escapes.
    runUntil(0.06);
    ASSERT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_EQ(seedsDuring, 0u) << "a tick ran under the box";
    EXPECT_EQ(topsAfter, topsBefore);
    // The open box is already in the list while its answerer runs, so one means that no other was
    // added.
    EXPECT_EQ(boxesDuring, 1u) << "a second box opened over the first";
    EXPECT_EQ(fake.pictures.loads["dibujo.bmp"], 0) << "a press got past the box";

    const auto fresh = fake.windows.open().front();
    ASSERT_NE(fresh, w);
    // The box opened at 0.055 and the clock moved on 2.97 under it, so the new window is created
    // at 3.025 seconds.
    EXPECT_NEAR(fresh->createdAt, 0.055 + 54 * 0.055, 1e-9);
    const std::size_t seedsBefore = fake.random.seeds.size();
    // The extra 0.01 keeps the tenth tick inside the range despite rounding, and is too short to
    // let in an eleventh.
    runUntil(fresh->createdAt + 10 * 0.055 + 0.01);
    EXPECT_EQ(fresh->ticks, 10);
    EXPECT_EQ(fake.random.seeds.size() - seedsBefore, 10u);
    EXPECT_EQ(globo(*fresh, Balloon::Globo1).top(), 3600 - 10 * 100);
    expectClosedWindowsUntouched();
}

// The fake logs s for a seed and d for a draw. Only the first tick has an escape, so the log reads
// seed, draw, seed, seed; a draw ahead of the seed would start it with d.
TEST_F(TickTest, EveryTickReseedsFromTheClockBeforeItDraws)
{
    const auto w = open(FormId::Form1);
    globo(*w, Balloon::Globo3).setTop(100);
    runUntil(3 * 0.055 + 0.01);
    ASSERT_EQ(w->ticks, 3);
    EXPECT_EQ(fake.random.calls, "sdss") << "globo3's escape draws after the first seed";
    ASSERT_EQ(fake.random.seeds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // A separate clock set to the time of each tick gives the expected seed through the same
        // conversion. The tolerance of 1 allows for rounding in the summed periods.
        FakeClock at;
        at.set(0.055 * static_cast<double>(i + 1));
        EXPECT_NEAR(static_cast<double>(fake.random.seeds[i]), static_cast<double>(at.timeOfDay()),
                    1.0)
            << "tick " << i + 1;
    }
}

} // namespace
} // namespace nubario::testing
