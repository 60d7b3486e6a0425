// The balloon hit: the pop, bonus balloons, the burst wait with the hits and
// ticks nested in it, and hits whose window closes while they wait.

#include "level/hit_nesting.h"
#include "level/level_form.h"
#include "tests/game/game_test_support.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using app::FormId;
using platform::Answer;

// Presses balloons in simulated time and checks score, lives, pictures, tags and positions during
// and after the 0.2 s burst. A press returns only when its hit is over, and the wait inside it
// goes on handling ticks, presses and close requests from the fake loop. Whatever has to be seen
// or done during the burst is therefore queued with lookAt, pressAt or post before the press.
// Random draws, message box answers and picture hooks are likewise set up first. The later tests
// nest hits in each other and replace or close the window under a waiting hit.
constexpr const char *kBurst = "dibujo.bmp";
constexpr const char *kNormal = "Yinyang.wmf";
constexpr const char *kBonus = "globobonus.bmp";

// Helpers shared by the hit tests. They read and change the fake window's controls directly, so
// setting up a state costs no picture load and no random draw.
class HitTest : public GameTest {
protected:
    // Gives null if the window has no instance or the instance is not a LevelForm.
    std::shared_ptr<level::LevelForm> form(FormId id) const
    {
        return std::dynamic_pointer_cast<level::LevelForm>(flow->instance(id));
    }

    static std::string picture(FakeWindowState &w, Balloon b)
    {
        return pictureName(globo(w, b).picture());
    }
    // Sets picture and tag together, as a bonus made by the game has both. The extra life hangs on
    // the tag alone: a balloon with the normal picture and the tag "bonus" still gives one.
    // loads(kBonus) doesn't count this picture.
    static void makeBonus(FakeWindowState &w, Balloon b)
    {
        globo(w, b).setPicture(std::make_shared<FakePicture>(kBonus));
        globo(w, b).setTag("bonus");
    }

    // Runs `look` at `time` as an event, inside whatever wait is going on.
    void lookAt(double time, std::function<void()> look) { fake.loop.post(time, std::move(look)); }

    // Counts reads of one file since the test began; a file not read yet must give 0, which
    // several tests check.
    int loads(const char *file) { return fake.pictures.loads[file]; }
};

// Scores are strings because they are compared with the text of the score label. `bonus` says
// whether the pop turns the balloon into a bonus one.
struct ScoreCase {
    const char *name;
    FormId form;
    const char *before;
    const char *after;
    bool bonus;
};

class BonusByScoreTest : public HitTest, public ::testing::WithParamInterface<ScoreCase> {};

// The press at 0 ends at 0.2 s, before the tick due at 0.22. So the score of 1000 or 2000 has been
// reached but no tick has acted on it yet, and the window can still be examined.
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
    EXPECT_EQ(loads(kBonus), c.bonus ? 1 : 0);
    // The popped balloon goes back to the bottom edge whether or not it becomes a bonus.
    EXPECT_EQ(globo(*w, Balloon::Globo2).top(), w->outerSize.height);
}

// Zero and negative multiples count too: -110 + 10 = -100 makes a bonus. Multiples of 50 such as
// 150 don't.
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
    [](const auto &info) { return std::string(info.param.name); });

// The balloon starts at 3600 and rises by 100 per tick. The looks come after one, two and three
// ticks (0.055, 0.11 and 0.165 s) and so see 3500, 3400 and 3300. The score stays 0 throughout, as
// the points come only when the burst ends.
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
    lookAt(0.06, look);
    lookAt(0.15, look);
    lookAt(0.199, look);

    press(*w, Balloon::Globo1);

    EXPECT_EQ(seen, (std::vector<std::string>{"dibujo.bmp 3500 0", "dibujo.bmp 3400 0",
                                              "dibujo.bmp 3300 0"}));
    EXPECT_DOUBLE_EQ(fake.clock.now(), 0.2) << "the hit ends when its 0.2 s are over";
    EXPECT_EQ(picture(*w, Balloon::Globo1), kNormal);
    // The draw is scaled by the window width plus one and rounded down: 8401 * 0.25 = 2100.25, so
    // left is 2100.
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

// Both cases start as a bonus balloon with 5 lives; `pictureAfter` and `tagAfter` tell what it has
// become once the burst is over.
struct BonusPopCase {
    const char *before;
    const char *after;
    const char *pictureAfter;
    const char *tagAfter;
    friend void PrintTo(const BonusPopCase &c, std::ostream *os) { *os << c.before; }
};

class BonusPopTest : public HitTest, public ::testing::WithParamInterface<BonusPopCase> {};

// The press takes the tag away and adds the life, so 0.199 s already sees 6 lives and an empty tag
// beside the old score. With 190 the end of the burst reaches 200 and sets the tag again; that new
// bonus gives no life until it is pressed, so lives stay at 6.
TEST_P(BonusPopTest, TheExtraLifeCountsAtThePressAndTheTenPointsWhenTheBurstEnds)
{
    const BonusPopCase c = GetParam();
    const auto w = open(FormId::Form1);
    setScore(*w, c.before);
    makeBonus(*w, Balloon::Globo2);
    std::string livesAt;
    std::string tagAt;
    std::string scoreAt;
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

INSTANTIATE_TEST_SUITE_P(Scores, BonusPopTest,
                         ::testing::Values(BonusPopCase{"100", "110", kNormal, ""},
                                           BonusPopCase{"190", "200", kBonus, "bonus"}));

class DoublePressTest : public HitTest, public ::testing::WithParamInterface<bool> {};

// The second press at 0.1 runs inside the wait of the first and lasts until 0.3. The first is due
// at 0.2 but can't go on until the inner one returns, so at 0.25 the score is still 0. The first
// press has already cleared the tag, which is why a bonus gives one life and not two.
TEST_P(DoublePressTest, ASecondPressDuringTheBurstGivesTwentyPointsTwoTripsDownAndOneLife)
{
    const bool wasBonus = GetParam();
    const auto w = open(FormId::Form1);
    if (wasBonus)
        makeBonus(*w, Balloon::Globo2);
    // The inner hit finishes first and takes 0.25; the outer one takes 0.75 and overwrites the
    // position: 8401 * 0.75 = 6300.75, so left ends at 6300.
    fake.random.draws = {0.25f, 0.75f};
    pressAt(0.1, w, Balloon::Globo2);
    std::string between;
    lookAt(0.25, [&] { between = picture(*w, Balloon::Globo2) + " " + score(*w); });

    press(*w, Balloon::Globo2);

    EXPECT_EQ(between, "dibujo.bmp 0") << "the burst lasts until 0.2 s after the second press";
    EXPECT_DOUBLE_EQ(fake.clock.now(), 0.3);
    EXPECT_EQ(score(*w), "20");
    EXPECT_EQ(lives(*w), wasBonus ? "6" : "5");
    EXPECT_EQ(fake.random.drawCount, 2) << "two trips to the bottom";
    EXPECT_EQ(globo(*w, Balloon::Globo2).left(), std::floor(8401 * 0.75)) << "the outer hit last";
    EXPECT_EQ(globo(*w, Balloon::Globo2).top(), w->outerSize.height);
    EXPECT_EQ(picture(*w, Balloon::Globo2), kNormal);
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), "");
    EXPECT_EQ(loads(kBurst), 2);
}

INSTANTIATE_TEST_SUITE_P(NormalAndBonus, DoublePressTest, ::testing::Bool());

// Hits finish in the reverse order of their presses. Globo3's inner hit ends at 0.25 and brings 80
// to 90, no bonus; then globo1's outer hit brings 90 to 100 and gets it.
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

// The inner hit ends first, reaches 100 and sets bonus picture and tag. The outer hit then puts
// the normal picture back and reaches 110, which makes no bonus, and it leaves the tag alone.
// Neither press found the tag set, so no life is given until the third one.
TEST_F(HitTest, AnInnerHitMakingTheBonusLeavesAHiddenBonusThatStillGivesItsLife)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "90");
    pressAt(0.1, w, Balloon::Globo2);
    std::string afterInner;
    // A hit loads the normal picture before it adds its points. The inner hit therefore loads it
    // at 90 and the outer one at 100, so the score singles out the moment between the two.
    fake.pictures.onLoad = [&](std::string_view file) {
        if (file == kNormal && afterInner.empty() && score(*w) == "100")
            afterInner = picture(*w, Balloon::Globo2) + " " + globo(*w, Balloon::Globo2).tag();
    };

    press(*w, Balloon::Globo2);

    EXPECT_EQ(afterInner, "globobonus.bmp bonus") << "the inner hit made a bonus balloon";
    EXPECT_EQ(score(*w), "110");
    EXPECT_EQ(picture(*w, Balloon::Globo2), kNormal);
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), "bonus");
    EXPECT_EQ(lives(*w), "5");

    std::string livesAtPress;
    // The third press starts at 0.3, so this look at 0.4 falls into its burst: the life is there
    // while the points are not.
    lookAt(fake.clock.now() + 0.1, [&] { livesAtPress = lives(*w); });
    press(*w, Balloon::Globo2);
    EXPECT_EQ(livesAtPress, "6");
    EXPECT_EQ(globo(*w, Balloon::Globo2).tag(), "");
    EXPECT_EQ(score(*w), "120");
}

// An escape costs a life in both levels but 10 points only in Form1, hence 40 against 50 during
// the burst. The hit then adds its 10 points in both.
struct EscapeDuringBurstCase {
    FormId form;
    const char *scoreDuring;
    const char *scoreAfter;
    friend void PrintTo(const EscapeDuringBurstCase &c, std::ostream *os)
    {
        *os << (c.form == FormId::Form1 ? "Nivel 1" : "Nivel 2");
    }
};

class EscapeDuringBurstTest : public HitTest,
                              public ::testing::WithParamInterface<EscapeDuringBurstCase> {};

// The escape doesn't cancel the hit. It moves the balloon to the bottom with the burst picture
// still on, and the hit later moves it once more and restores the picture.
TEST_P(EscapeDuringBurstTest, ABurstingBalloonEscapesStillBurstingAndTheHitThenCompletes)
{
    const EscapeDuringBurstCase c = GetParam();
    const auto w = open(c.form);
    setScore(*w, "50");
    globo(*w, Balloon::Globo3).setTop(150); // 50 after the tick at 0.055, -50 at 0.11
    // The escape draws first and gets 0.0, so left is 0 during the burst; the end of the hit draws
    // 0.5, the middle of the window.
    fake.random.draws = {0.0f, 0.5f};
    std::string during;
    // Taken after the tick at 0.11 that lets the balloon escape and before the one at 0.165, which
    // would lift it off the bottom edge again.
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
                                           EscapeDuringBurstCase{FormId::Form2, "50", "60"}));

// After its wait the hit has to notice that its window is closed and stop there. The score then
// still reads 0, the burst picture stays and the normal one isn't loaded.
TEST_F(HitTest, AHitWhoseWindowThePlayerClosesDuringTheWaitReturnsWithoutTouchingIt)
{
    const auto w = open(FormId::Form1);
    fake.loop.post(0.1, [&] { fake.loop.deliverCloseRequest(*w); });
    // Starts as true so that the check also fails if the look at 0.15 never runs.
    bool quitInsideTheWait = true;
    lookAt(0.15, [&] { quitInsideTheWait = fake.loop.quitRequested(); });

    press(*w, Balloon::Globo1);

    EXPECT_TRUE(w->closed);
    EXPECT_FALSE(quitInsideTheWait) << "the end is decided only back in the main loop";
    EXPECT_TRUE(fake.loop.quitRequested());
    EXPECT_EQ(loads(kNormal), 0);
    const std::vector<std::string> controls = w->snapshot();
    EXPECT_EQ(controls[level::kPuntaje], "label \"0\"");
    EXPECT_NE(controls[level::kGlobo1].find("picture dibujo.bmp"), std::string::npos)
        << controls[level::kGlobo1];
    expectClosedWindowsUntouched();
}

// The outer hit, pressed at 0, is held up by the inner one. That brings the score from 990 to
// 1000, and the pending tick then opens level two before the outer hit goes on. Level two has
// balloons of the same names, so a hit that looked up its window afresh would pop one there.
TEST_F(HitTest, AHitWhoseWindowANestedHitAndTheTickReplaceByLevelTwoLeavesLevelTwoAlone)
{
    const auto w = open(FormId::Form1);
    setScore(*w, "990");
    // Reading the file takes a moment: the tick due at 0.275 becomes pending
    // while the inner hit, pressed at 0.05, finishes at 0.25.
    fake.pictures.onLoad = [&](std::string_view file) {
        // Moves the clock from 0.25 to 0.28, past the tick at 0.275. Without it no tick would be
        // due when the inner hit returns, and the outer one would finish in the old window.
        if (file == kNormal)
            fake.clock.advance(0.03);
    };
    pressAt(0.05, w, Balloon::Globo3);

    press(*w, Balloon::Globo1);

    EXPECT_TRUE(w->closed);
    EXPECT_EQ(fake.boxes.texts(), std::vector<std::string>{"paso al siguiente nivel"});
    EXPECT_EQ(loads(kNormal), 1) << "only the inner hit completed";
    EXPECT_EQ(w->snapshot()[level::kPuntaje], "label \"1000\"");
    const auto level2 = openLevel("Nivel 2");
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(fake.windows.open().size(), 1u);
    EXPECT_EQ(score(*level2), "0");
    EXPECT_EQ(lives(*level2), "5");
    // Starting pictures and empty tags show that the outer hit put neither the normal nor the
    // bonus picture on a balloon of the new level.
    for (Balloon b : {Balloon::Globo1, Balloon::Globo2, Balloon::Globo3}) {
        EXPECT_EQ(picture(*level2, b), "<balloon>");
        EXPECT_EQ(globo(*level2, b).tag(), "");
    }
    // Still at its starting place: the old hit has not sent it to the bottom.
    EXPECT_EQ(globo(*level2, Balloon::Globo1).left(), level::kGlobo1Rect.left);
    EXPECT_EQ(globo(*level2, Balloon::Globo1).top(), level::kGlobo1Rect.top);
    expectClosedWindowsUntouched();
}

// Globo3's escape takes the last life during the wait, and the answer Yes opens a new Form1 under
// the same id. The old hit must recognise its own closed window, not merely see that a Form1 is
// open: its 10 points would bring 90 to 100 and make a bonus.
TEST_F(HitTest, AHitWhoseGameIsLostAndPlayedAgainLeavesTheNewLevelOneAlone)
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
    ASSERT_GT(fresh->ticks, 0) << "the new window ticked inside the old hit's wait";
    EXPECT_EQ(score(*fresh), "0");
    EXPECT_EQ(lives(*fresh), "5");
    const std::pair<Balloon, platform::TwipRect> balloons[] = {
        {Balloon::Globo1, level::kGlobo1Rect},
        {Balloon::Globo2, level::kGlobo2Rect},
        {Balloon::Globo3, level::kGlobo3Rect}};
    for (const auto &[b, rect] : balloons) {
        EXPECT_EQ(picture(*fresh, b), "<balloon>");
        EXPECT_EQ(globo(*fresh, b).tag(), "");
        EXPECT_EQ(globo(*fresh, b).left(), rect.left);
        // The new window's balloons have risen 100 per tick since it opened and nothing else has
        // moved them.
        EXPECT_EQ(globo(*fresh, b).top(), rect.top - 100 * fresh->ticks);
    }
    // A completed hit would have made a second draw for its trip to the bottom.
    EXPECT_EQ(fake.random.drawCount, 1) << "only globo3's escape";
    EXPECT_EQ(loads(kNormal), 0);
    EXPECT_EQ(loads(kBonus), 0);
    expectClosedWindowsUntouched();
}

// The pops don't overlap: they end at 0.3, 0.6 and 0.9 with 80, 90 and 100 points. Only the third
// needs the bonus picture, so the absent file stays unnoticed until then.
TEST_F(HitTest, WithoutTheBonusPictureTheGameRunsUntilTheFirstBonusPopThenExitsWithOne)
{
    fake.pictures.missing = {kBonus};
    const auto w = open(FormId::Form1);
    setScore(*w, "70");
    // All before globo3's first escape at 1.265 s.
    pressAt(0.1, w, Balloon::Globo1);
    pressAt(0.4, w, Balloon::Globo2);
    pressAt(0.7, w, Balloon::Globo3);
    std::string before;
    // Looks between the end of the second pop and the third press, to show that the game is still
    // running at 90 points.
    lookAt(0.65, [&] { before = score(*w) + (fake.loop.ended() ? " ended" : " running"); });

    runUntil(5.0);

    EXPECT_EQ(before, "90 running");
    EXPECT_EQ(fake.loop.exitStatus(), 1);
    EXPECT_NEAR(fake.clock.now(), 0.9, 1e-9) << "ended at the third pop's end";
    EXPECT_NE(fake.pictures.lastError.find(kBonus), std::string::npos);
    // Ticks are compared over another stretch of time to show that the ended program handles no
    // more events.
    const int ticks = w->ticks;
    runUntil(10.0);
    EXPECT_EQ(w->ticks, ticks);
}

// Presses come 1 ms apart from 0 to 0.064 s, 65 in all, each inside the wait of those before. The
// 64th, at 0.063, ends at 0.263 and lets the others unwind, so the press at 0.5 finds the depth
// back at 0. That gives 64 + 1 completed hits and 650 points.
TEST_F(HitTest, APressBeyondSixtyFourNestedHitsIsIgnoredAndTheBoundRecovers)
{
    const auto w = open(FormId::Form1);
    constexpr int kMax = level::HitNesting::kMaxDepth;
    for (int i = 0; i <= kMax; ++i)
        pressAt(0.001 * i, w, Balloon::Globo1);
    pressAt(0.5, w, Balloon::Globo1);
    int deepest = 0;
    // Sampled when the burst picture is loaded, at the start of a hit, when that hit is already
    // counted in the depth.
    fake.pictures.onLoad = [&](std::string_view file) {
        if (file == kBurst)
            deepest = std::max(deepest, flow->hitNesting().depth());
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

// `processes` says whether a delay of this length lets the loop handle events at all.
struct ZeroDelayCase {
    double seconds;
    bool processes;
};

class DelayTest : public HitTest, public ::testing::WithParamInterface<ZeroDelayCase> {};

// The posted event is already due at 0.06, so it runs as soon as the delay processes anything.
// With zero or negative seconds the deadline has passed at the first look at the clock and the
// event stays queued; with 1e-6 it hasn't, and one pass is enough to run it.
TEST_P(DelayTest, TheClockIsCheckedBeforeAnyEventIsProcessed)
{
    const ZeroDelayCase c = GetParam();
    const auto w = open(FormId::Form1);
    runUntil(0.06);
    bool ran = false;
    fake.loop.post(0.06, [&] { ran = true; });
    const int calls = fake.loop.processCalls();

    fake.loop.atTopLevel([&] { form(FormId::Form1)->DELAY(c.seconds); });

    EXPECT_EQ(ran, c.processes);
    if (!c.processes) {
        EXPECT_EQ(fake.loop.processCalls(), calls);
        EXPECT_EQ(fake.clock.now(), 0.06);
    }
    // Only the tick at 0.055 has happened; the next is due at 0.11, beyond even the longest of
    // these delays.
    EXPECT_EQ(w->ticks, 1);
}

INSTANTIATE_TEST_SUITE_P(Times, DelayTest,
                         ::testing::Values(ZeroDelayCase{0.0, false}, ZeroDelayCase{-0.5, false},
                                           ZeroDelayCase{1e-6, true}));

// With three ticks in the wait, at most four calls to process events are allowed. A loop that
// polled the clock without sleeping would make far more.
TEST_F(HitTest, TheBurstWaitBlocksUntilTheNextEventInsteadOfSpinning)
{
    const auto w = open(FormId::Form1);
    const int calls = fake.loop.processCalls();
    press(*w, Balloon::Globo1);
    ASSERT_EQ(w->ticks, 3) << "ticks at 0.055, 0.11 and 0.165";
    // Each call either handles what is due or sleeps to the next event or
    // the deadline: one per tick and one for the last stretch.
    EXPECT_LE(fake.loop.processCalls() - calls, w->ticks + 1);
    EXPECT_DOUBLE_EQ(fake.clock.now(), 0.2);
}

// A tick seeds once and so does a press. At 0.5 s nine ticks have passed, the last at 0.495, so
// the burst picture must find ten seeds, the newest equal to the time of day.
TEST_F(HitTest, EveryPressReseedsFromTheClockBeforeItShowsTheBurst)
{
    const auto w = open(FormId::Form1);
    pressAt(0.5, w, Balloon::Globo2);
    std::size_t seedsAtBurst = 0;
    std::uint64_t lastSeed = 0;
    std::uint64_t timeOfDay = 0;
    int ticksAtBurst = 0;
    // The values are taken at the moment of the burst because ticks during the wait go on adding
    // seeds; after the run the last seed would no longer be the press's own.
    fake.pictures.onLoad = [&](std::string_view file) {
        if (file != kBurst)
            return;
        seedsAtBurst = fake.random.seeds.size();
        lastSeed = fake.random.seeds.back();
        timeOfDay = fake.clock.timeOfDay();
        ticksAtBurst = w->ticks;
    };

    runUntil(0.51);

    EXPECT_EQ(seedsAtBurst, static_cast<std::size_t>(ticksAtBurst) + 1);
    EXPECT_EQ(lastSeed, timeOfDay);
}

} // namespace
} // namespace nubario::testing
