// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The balloon hit: the pop, bonus balloons, nested bursts, a bursting balloon
// that escapes, a missing picture file and the re-seeding that comes first.

#include "tests/level/level_test_support.h"
#include "tests/support/case_names.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;

class HitTest : public LevelTest {};

// `before` is put on the score label and `after` is ten more, since a pop gives ten points on
// either level. `bonus` depends on `after` alone: 90 to 100 makes a bonus balloon, 100 to 110 does
// not.
struct ScoreCase {
    const char *name;
    FormId form;
    const char *before;
    const char *after;
    bool bonus;
    friend void PrintTo(const ScoreCase &row, std::ostream *os) { *os << row.name; }
};

class BonusByScoreTest : public LevelTest, public ::testing::WithParamInterface<ScoreCase> {};

// Zero and negative multiples count too: -10 goes to 0 and -110 to -100, and both make a bonus, so
// a condition that the score be positive would break those rows. The two goal rows are checked
// when the press returns at 0.2 s, before the tick at 0.22 s that would act on the goal and close
// the window.
TEST_P(BonusByScoreTest, APopMakesABonusBalloonExactlyWhenTheNewScoreIsAMultipleOf100)
{
    const ScoreCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, c.before);
    press(*w, Balloon::Globo2);
    EXPECT_EQ(score(*w), c.after);
    EXPECT_EQ(lives(*w), "5");
    EXPECT_EQ(picture(*w, Balloon::Globo2), c.bonus ? kBonus : kNormal);
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), c.bonus ? "bonus" : "");
    // Counting the reads catches a bonus picture that was loaded and then replaced, which the
    // final picture alone would hide.
    EXPECT_EQ(loads(kBonus), c.bonus ? 1 : 0);
    // The pop sends the balloon to the bottom whether or not it became a bonus. It is still
    // exactly there because no tick falls between the end of the hit and this check.
    EXPECT_EQ(globo(*w, Balloon::Globo2).top(), w->outerSize.height);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, BonusByScoreTest,
    ::testing::Values(ScoreCase{"NinetyToHundred", FormId::Form1, "90", "100", true},
                      ScoreCase{"HundredToHundredTen", FormId::Form1, "100", "110", false},
                      ScoreCase{"HundredFortyToHundredFifty", FormId::Form1, "140", "150", false},
                      ScoreCase{"HundredEightyToHundredNinety", FormId::Form1, "180", "190", false},
                      ScoreCase{"HundredNinetyToTwoHundred", FormId::Form1, "190", "200", true},
                      ScoreCase{"MinusTenToZero", FormId::Form1, "-10", "0", true},
                      ScoreCase{"MinusHundredTenToMinusHundred", FormId::Form1, "-110", "-100",
                                true},
                      ScoreCase{"MinusSixtyToMinusFifty", FormId::Form1, "-60", "-50", false},
                      ScoreCase{"AtTheLevel1Goal", FormId::Form1, "990", "1000", true},
                      ScoreCase{"Level2NinetyToHundred", FormId::Form2, "90", "100", true},
                      ScoreCase{"Level2AtItsGoal", FormId::Form2, "1990", "2000", true},
                      ScoreCase{"Level2FiftyToSixty", FormId::Form2, "50", "60", false}),
    ByName{});

TEST_F(HitTest, TheBurstPictureShowsFromThePressWhileTheBalloonRisesThenTheNormalOneAtTheBottom)
{
    const auto w = open(FormId::Form1);
    fake.random.draws = {0.25f};
    std::vector<std::string> seen;
    const auto look = [&] {
        seen.push_back(picture(*w, Balloon::Globo1) + " " +
                       std::to_string(static_cast<int>(globo(*w, Balloon::Globo1).top())) + " " +
                       score(*w));
    };
    // The looks are booked before the press because `press` returns only when the whole hit is
    // over; they run from inside its wait. Ticks at 0.055, 0.11 and 0.165 s each lift the balloon
    // by 100, so from 3600 it reads 3500, 3400 and 3300 at the three looks. The score stays 0
    // until the wait ends.
    lookAt(0.06, look);
    lookAt(0.15, look);
    lookAt(0.199, look);

    press(*w, Balloon::Globo1);

    EXPECT_EQ(seen, (std::vector<std::string>{"dibujo.bmp 3500 0", "dibujo.bmp 3400 0",
                                              "dibujo.bmp 3300 0"}));
    EXPECT_DOUBLE_EQ(fake.clock.now(), 0.2) << "the hit ends when its 0.2 s are over";
    EXPECT_EQ(picture(*w, Balloon::Globo1), kNormal);
    // The new left edge is one random draw scaled by the outer width plus one and rounded down:
    // 8401 * 0.25 = 2100.25 gives 2100.
    EXPECT_EQ(globo(*w, Balloon::Globo1).left(), std::floor(8401 * 0.25));
    EXPECT_EQ(globo(*w, Balloon::Globo1).top(), w->outerSize.height);
    EXPECT_EQ(score(*w), "10");

    // Read at every use, never cached.
    press(*w, Balloon::Globo1);
    EXPECT_EQ(loads(kBurst), 2);
    EXPECT_EQ(loads(kNormal), 2);
    EXPECT_EQ(loads(kBonus), 0);
    EXPECT_EQ(score(*w), "20");
}

// The start score decides what the balloon turns into after its bonus is spent; the life gained is
// the same in both rows.
struct BonusPopCase {
    const char *before;
    const char *after;
    const char *pictureAfter;
    const char *tagAfter;
    friend void PrintTo(const BonusPopCase &c, std::ostream *os) { *os << c.before; }
};

class BonusPopTest : public LevelTest, public ::testing::WithParamInterface<BonusPopCase> {};

TEST_P(BonusPopTest, TheExtraLifeCountsAtThePressAndTheTenPointsWhenTheBurstEnds)
{
    const BonusPopCase c = GetParam();
    const auto w = open(FormId::Form1);
    setScore(*w, c.before);
    makeBonus(*w, Balloon::Globo2);
    std::string livesAt;
    std::string tagAt;
    std::string scoreAt;
    // A look at 0.199 s is just inside the 0.2 s wait. It separates what the press does at once,
    // the life going from 5 to 6 and the tag being cleared, from what waits for the end, the ten
    // points.
    lookAt(0.199, [&] {
        livesAt = lives(*w);
        tagAt = globo(*w, Balloon::Globo2).tag();
        scoreAt = score(*w);
    });

    press(*w, Balloon::Globo2);

    EXPECT_EQ(livesAt, "6");
    EXPECT_EQ(tagAt, "");
    EXPECT_EQ(scoreAt, c.before);
    EXPECT_EQ(lives(*w), "6");
    EXPECT_EQ(score(*w), c.after);
    EXPECT_EQ(picture(*w, Balloon::Globo2), c.pictureAfter);
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), c.tagAfter);
}

// From 190 the pop reaches 200, so the balloon whose tag the press had just cleared is tagged as a
// bonus again. From 100 it reaches 110 and goes back to normal.
INSTANTIATE_TEST_SUITE_P(Scores, BonusPopTest,
                         ::testing::Values(BonusPopCase{"100", "110", kNormal, ""},
                                           BonusPopCase{"190", "200", kBonus, "bonus"}),
                         [](const auto &info) { return "From" + std::string(info.param.before); });

class DoublePressTest : public LevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DoublePressTest, ASecondPressDuringTheBurstGivesTwentyPointsTwoTripsDownAndOneLife)
{
    const bool wasBonus = GetParam();
    const auto w = open(FormId::Form1);
    if (wasBonus) {
        makeBonus(*w, Balloon::Globo2);
    }
    fake.random.draws = {0.25f, 0.75f};
    // The second press runs inside the first hit's wait. It waits until 0.1 + 0.2 = 0.3 s, and the
    // first hit, whose own time is up at 0.2 s, cannot go on until the second has returned.
    pressAt(0.1, w, Balloon::Globo2);
    std::string between;
    lookAt(0.25, [&] { between = picture(*w, Balloon::Globo2) + " " + score(*w); });

    press(*w, Balloon::Globo2);

    EXPECT_EQ(between, "dibujo.bmp 0") << "the burst lasts until 0.2 s after the second press";
    EXPECT_DOUBLE_EQ(fake.clock.now(), 0.3);
    EXPECT_EQ(score(*w), "20");
    // The first press clears the tag as it gives the life, so the second finds a plain balloon and
    // gives none: 5 + 1 = 6, not 7.
    EXPECT_EQ(lives(*w), wasBonus ? "6" : "5");
    EXPECT_EQ(fake.random.drawCount, 2) << "two trips to the bottom";
    // The hits finish innermost first. The inner one takes the draw 0.25 and the outer one 0.75,
    // so the balloon ends at floor(6300.75) = 6300.
    EXPECT_EQ(globo(*w, Balloon::Globo2).left(), std::floor(8401 * 0.75)) << "the outer hit last";
    EXPECT_EQ(globo(*w, Balloon::Globo2).top(), w->outerSize.height);
    EXPECT_EQ(picture(*w, Balloon::Globo2), kNormal);
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), "");
    EXPECT_EQ(loads(kBurst), 2);
}

INSTANTIATE_TEST_SUITE_P(NormalAndBonus, DoublePressTest, ::testing::Bool(), [](const auto &info) {
    return std::string(info.param ? "Bonus" : "Normal");
});

// Hits end in the reverse of their press order. Globo3, pressed at 0.05 s, ends at 0.25 s and
// takes the score from 80 to 90; only then does globo1 resume and take it from 90 to 100, which
// makes globo1 the bonus.
TEST_F(HitTest, OfTwoBalloonsPressedAtEightyTheOnePressedFirstBecomesTheBonusAtHundred)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "80");
    pressAt(0.05, w, Balloon::Globo3);
    std::string at225;
    lookAt(0.225, [&] { at225 = score(*w); });

    press(*w, Balloon::Globo1);

    EXPECT_EQ(at225, "80") << "globo1's wait is over but it ends only after globo3's";
    EXPECT_EQ(score(*w), "100");
    EXPECT_EQ(picture(*w, Balloon::Globo1), kBonus);
    EXPECT_EQ(globo(*w, Balloon::Globo1).tag(), "bonus");
    EXPECT_EQ(picture(*w, Balloon::Globo3), kNormal);
    EXPECT_EQ(globo(*w, Balloon::Globo3).tag(), "");
}

TEST_F(HitTest, AnInnerHitMakingTheBonusLeavesAHiddenBonusThatStillGivesItsLife)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "90");
    pressAt(0.1, w, Balloon::Globo2);
    std::string afterInner;
    fake.pictures.onLoad = [&](std::string_view file) {
        // The score picks out the outer hit's load: it comes after the inner hit made 100 and
        // before the outer hit's own ten points make 110. At that moment the balloon still has the
        // picture and tag the inner hit left.
        if (file == kNormal && afterInner.empty() && score(*w) == "100") {
            afterInner = picture(*w, Balloon::Globo2) + " " + globo(*w, Balloon::Globo2).tag();
        }
    };

    press(*w, Balloon::Globo2);

    EXPECT_EQ(afterInner, "globobonus.bmp bonus") << "the inner hit made a bonus balloon";
    EXPECT_EQ(score(*w), "110");
    EXPECT_EQ(picture(*w, Balloon::Globo2), kNormal);
    // The outer hit puts the normal picture back but leaves the tag alone. The tag, not the
    // picture, decides whether a press gives a life, so the next press still gives one.
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), "bonus");
    EXPECT_EQ(lives(*w), "5");

    std::string livesAtPress;
    // Look times count from the start of the clock, not from the press, and the two nested hits
    // have already moved it on, so the current time is added.
    lookAt(fake.clock.now() + 0.1, [&] { livesAtPress = lives(*w); });
    press(*w, Balloon::Globo2);
    EXPECT_EQ(livesAtPress, "6");
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), "");
    EXPECT_EQ(score(*w), "120");
}

// An escape costs ten points on level 1 and none on level 2, so from 50 the score during the burst
// is 40 or 50. The pop then adds its ten on both levels.
struct EscapeDuringBurstCase {
    FormId form;
    const char *scoreDuring;
    const char *scoreAfter;
    friend void PrintTo(const EscapeDuringBurstCase &c, std::ostream *os)
    {
        *os << (c.form == FormId::Form1 ? "Nivel 1" : "Nivel 2");
    }
};

class EscapeDuringBurstTest : public LevelTest,
                              public ::testing::WithParamInterface<EscapeDuringBurstCase> {};

TEST_P(EscapeDuringBurstTest, ABurstingBalloonEscapesStillBurstingAndTheHitThenCompletes)
{
    const EscapeDuringBurstCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, "50");
    globo(*w, Balloon::Globo3).setTop(150); // 50 after the tick at 0.055, -50 at 0.11
    // The escape at 0.11 s takes the first draw and puts the balloon at left 0. The end of the hit
    // takes the second and moves it again, so the two trips can be told apart.
    fake.random.draws = {0.0f, 0.5f};
    std::string during;
    lookAt(0.12, [&] {
        during = picture(*w, Balloon::Globo3) + " " +
                 std::to_string(static_cast<int>(globo(*w, Balloon::Globo3).left())) + " " +
                 std::to_string(static_cast<int>(globo(*w, Balloon::Globo3).top())) + " " +
                 score(*w) + " " + lives(*w);
    });

    press(*w, Balloon::Globo3);

    const int height = w->outerSize.height;
    EXPECT_EQ(during,
              std::string("dibujo.bmp 0 ") + std::to_string(height) + " " + c.scoreDuring + " 4");
    EXPECT_EQ(picture(*w, Balloon::Globo3), kNormal);
    EXPECT_EQ(globo(*w, Balloon::Globo3).left(), std::floor((w->outerSize.width + 1) * 0.5));
    EXPECT_EQ(globo(*w, Balloon::Globo3).top(), height);
    EXPECT_EQ(score(*w), c.scoreAfter);
    EXPECT_EQ(lives(*w), "4");
}

INSTANTIATE_TEST_SUITE_P(BothLevels, EscapeDuringBurstTest,
                         ::testing::Values(EscapeDuringBurstCase{FormId::Form1, "40", "50"},
                                           EscapeDuringBurstCase{FormId::Form2, "50", "60"}),
                         [](const auto &info) { return formName(info.param.form); });

TEST_F(HitTest, WithoutTheBonusPictureTheGameRunsUntilTheFirstBonusPopThenExitsWithOne)
{
    // A missing picture does no harm until the game asks for it, so opening the window and the
    // first two pops work as usual.
    fake.pictures.missing = {kBonus};
    const auto w = open(FormId::Form1);
    setScore(*w, "70");
    // All before globo3's first escape at 1.265 s.
    pressAt(0.1, w, Balloon::Globo1);
    // The presses are 0.3 s apart, longer than a burst, so no hit nests in another. They end at
    // 0.3, 0.6 and 0.9 s with scores of 80, 90 and 100, and only the last one needs the bonus
    // picture.
    pressAt(0.4, w, Balloon::Globo2);
    pressAt(0.7, w, Balloon::Globo3);
    std::string before;
    lookAt(0.65, [&] { before = score(*w) + (fake.loop.ended() ? " ended" : " running"); });

    runUntil(5.0);

    EXPECT_EQ(before, "90 running");
    EXPECT_EQ(fake.loop.exitStatus(), 1);
    EXPECT_NEAR(fake.clock.now(), 0.9, 1e-9) << "ended at the third pop's end";
    EXPECT_NE(fake.pictures.lastError.find(kBonus), std::string::npos);
    // The tick count is taken after the exit and compared after more time has passed, to show that
    // the ended program delivers no further ticks.
    const int ticks = w->ticks;
    runUntil(10.0);
    EXPECT_EQ(w->ticks, ticks);
}

TEST_F(HitTest, EveryPressReseedsFromTheClockBeforeItShowsTheBurst)
{
    const auto w = open(FormId::Form1);
    pressAt(0.5, w, Balloon::Globo2);
    std::size_t seedsAtBurst = 0;
    std::uint64_t lastSeed = 0;
    std::uint64_t timeOfDay = 0;
    int ticksAtBurst = 0;
    // Reading the state from inside the burst picture's load fixes the order: a seed set after the
    // load would not be in the list yet.
    fake.pictures.onLoad = [&](std::string_view file) {
        if (file != kBurst) {
            return;
        }
        seedsAtBurst = fake.random.seeds.size();
        lastSeed = fake.random.seeds.back();
        timeOfDay = fake.clock.timeOfDay();
        ticksAtBurst = w->ticks;
    };

    runUntil(0.51);

    // A tick seeds once, and the press adds one more. Ticks at 0.055 to 0.495 s make nine before
    // the press at 0.5 s, so ten seeds are expected.
    EXPECT_EQ(seedsAtBurst, static_cast<std::size_t>(ticksAtBurst) + 1);
    EXPECT_EQ(lastSeed, timeOfDay);
}

} // namespace
} // namespace nubario::testing
