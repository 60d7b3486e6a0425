// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The level window's design, its load and sendToBottom.

#include "level/level_form.h"
#include "tests/level/game_test_support.h"
#include "tests/support/case_names.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <variant>

namespace nubario::testing {
namespace {

using flow::FormId;
using platform::TwipRect;

// Opens level windows through the flow and compares them with values written out here, so a change
// to a design constant shows up as a failure. The first suite reads the design and the live
// controls of both levels. The second calls sendToBottom directly with a scripted draw, without a
// tick, so the placement is checked apart from escapes, score and lives.
struct LevelRow {
    FormId form;
    const char *caption;
    // The size inside the frame. The outer size that the balloons' movement depends on is larger.
    platform::TwipSize client;
    TwipRect puntaje;
    TwipRect vidas;
    friend void PrintTo(const LevelRow &row, std::ostream *os) { *os << row.caption; }
};

class LevelDesignTest : public GameTest, public ::testing::WithParamInterface<LevelRow> {};

// Looks at the window straight after opening, before any tick has run, so the tops are still the
// design's and the step is the starting one.
TEST_P(LevelDesignTest, AFreshWindowHasItsDesignValues)
{
    const LevelRow row = GetParam();
    const auto w = open(row.form);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(w->caption, row.caption);
    EXPECT_EQ(w->design.clientSize, row.client);
    EXPECT_EQ(w->design.frame, platform::Frame::Resizable);
    EXPECT_EQ(w->design.state, platform::WindowState::Normal);
    EXPECT_TRUE(w->design.taskBarButton);
    EXPECT_EQ(w->design.background, platform::SystemColour::ActiveTitleText);
    EXPECT_EQ(w->design.pointer, platform::Pointer::BullsEye);
    EXPECT_TRUE(w->design.icon);
    EXPECT_EQ(w->timerPeriodMs, platform::kTimerGranularityMs) << "1 ms is stretched";

    EXPECT_EQ(score(*w), "0");
    EXPECT_EQ(lives(*w), "5");

    const auto &controls = w->design.controls;
    // Two labels and three balloons. It stops the test on a mismatch because the controls are
    // indexed next.
    ASSERT_EQ(controls.size(), 5u);
    const auto labelAt = [&](std::size_t i) {
        // std::get throws if the control at this index is not a label, so a mixed-up index fails
        // the test instead of reading the wrong kind of control.
        return std::get<platform::LabelDesign>(controls[i]);
    };
    for (auto [index, rect] :
         {std::pair{level::kPuntaje, row.puntaje}, {level::kVidas, row.vidas}}) {
        const platform::LabelDesign label = labelAt(index);
        EXPECT_EQ(label.rect, rect);
        EXPECT_EQ(label.font.family, "MS Sans Serif");
        EXPECT_EQ(label.font.points, 18);
        EXPECT_TRUE(label.font.bold);
        EXPECT_EQ(label.alignment, platform::Alignment::Right);
    }

    // Drawing order, back to front: vidas, Puntaje, globo2, globo3, globo1.
    EXPECT_LT(level::kVidas, level::kPuntaje);
    // The control indices double as the drawing order, so renumbering them would change which
    // balloon covers which where they overlap.
    EXPECT_LT(level::kPuntaje, level::kGlobo2);
    EXPECT_LT(level::kGlobo2, level::kGlobo3);
    EXPECT_LT(level::kGlobo3, level::kGlobo1);

    // The balloons start at the same places on both levels, so these values are not part of
    // LevelRow. They are literals because comparing with the level's own constants would let a
    // wrong constant pass.
    const std::pair<Balloon, TwipRect> balloons[] = {
        {Balloon::Globo1, {2160, 3600, 735, 495}},
        {Balloon::Globo2, {5160, 3000, 615, 495}},
        {Balloon::Globo3, {120, 2280, 615, 495}},
    };
    for (const auto &[balloon, rect] : balloons) {
        FakeImage &image = globo(*w, balloon);
        EXPECT_EQ(image.left(), rect.left);
        EXPECT_EQ(image.top(), rect.top);
        EXPECT_EQ(image.width(), rect.width);
        EXPECT_EQ(image.height(), rect.height);
        EXPECT_EQ(pictureName(image.picture()), "<balloon>");
        EXPECT_EQ(image.tag(), "");
    }

    const auto form = std::dynamic_pointer_cast<level::LevelForm>(flow->instance(row.form));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->velocidad(), 100);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, LevelDesignTest,
                         ::testing::Values(LevelRow{FormId::Form1,
                                                    "Nivel 1",
                                                    {8280, 5670},
                                                    {120, 4920, 1215, 495},
                                                    {6720, 5040, 1215, 495}},
                                           LevelRow{FormId::Form2,
                                                    "Nivel 2",
                                                    {6825, 5415},
                                                    {0, 4800, 1215, 495},
                                                    {5520, 4800, 1215, 495}}),
                         [](const auto &info) { return formName(info.param.form); });

// One draw and the position it must lead to. The left is floor((outer width + 1) * r) and the top
// is the outer height.
struct BottomCase {
    const char *name;
    float r;
    platform::TwipSize outer; // {0, 0}: the window as created
    double left;
    double top;
    friend void PrintTo(const BottomCase &c, std::ostream *os) { *os << c.name; }
};

class SendToBottomTest : public GameTest, public ::testing::WithParamInterface<BottomCase> {};

// The window as created is 8400 wide outside, so a draw of 0.5 gives 8401 * 0.5 = 4200.5 and a
// left of 4200. The largest float below one gives just under 8401, which floors to 8400; the extra
// one is what lets the left reach the full width. After a resize to 10001 the same half draw gives
// 10002 * 0.5 = 5001.
TEST_P(SendToBottomTest, PlacesTheBalloonBelowTheOuterHeightAtFloorOfWidthPlusOneTimesR)
{
    const BottomCase c = GetParam();
    const auto w = open(FormId::Form1);
    // A zero width marks the rows that keep the created size; the others replace width and height
    // together. It has to happen before sendToBottom, which uses the size current at the call.
    if (c.outer.width != 0) {
        w->outerSize = c.outer;
    }
    const auto form = std::dynamic_pointer_cast<level::LevelForm>(flow->instance(FormId::Form1));
    // The single scripted value matches the single draw expected at the end.
    fake.random.draws = {c.r};
    const std::string tagBefore = globo(*w, Balloon::Globo3).tag();
    form->sendToBottom(Balloon::Globo3);
    EXPECT_EQ(globo(*w, Balloon::Globo3).left(), c.left);
    EXPECT_EQ(globo(*w, Balloon::Globo3).top(), c.top);
    // Picture and tag must survive the move, since a bonus balloon is recognised by them after it
    // comes back up.
    EXPECT_EQ(pictureName(globo(*w, Balloon::Globo3).picture()), "<balloon>");
    EXPECT_EQ(globo(*w, Balloon::Globo3).tag(), tagBefore);
    // A second draw would shift the random sequence for the balloons handled after this one.
    EXPECT_EQ(fake.random.drawCount, 1);
}

// The window as created: client 8280 x 5670 plus the stand-in's frame.
INSTANTIATE_TEST_SUITE_P(
    Draws, SendToBottomTest,
    ::testing::Values(
        BottomCase{"ZeroGivesTheLeftEdge", 0.0f, {}, 0, 6075},
        BottomCase{"HalfWay", 0.5f, {}, 4200, 6075},
        BottomCase{"LargestFloatBelowOneGivesTheOuterWidthNeverOneMore",
                   std::nextafter(1.0f, 0.0f),
                   {},
                   8400,
                   6075},
        BottomCase{"AfterAResizeTheNewOuterSizeCounts", 0.5f, {10001, 7000}, 5001, 7000},
        BottomCase{
            "AfterNarrowingTheStripShrinks", std::nextafter(1.0f, 0.0f), {3000, 2000}, 3000, 2000}),
    ByName{});

} // namespace
} // namespace nubario::testing
