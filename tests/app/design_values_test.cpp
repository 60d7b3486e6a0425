// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The credits screen's controls, and the order in which the game changes its
// windows, written out here rather than read from the tables they check.

#include "tests/app/app_test_support.h"
#include "tests/support/case_names.h"

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;
using platform::TwipPoint;
using platform::TwipRect;

// Expected values for one label. `index` serves twice: it picks the entry in the window's design
// and the live control of the same number, so inserting a control into the design shifts the rows
// behind it.
struct CreditsLabelRow {
    const char *name;
    std::size_t index; // drawing order, bottom first
    TwipRect rect;
    const char *text;
    // The design fixes only the heading; a name in capitals follows it.
    bool headingOnly;
    double points;
    bool bold;
    friend void PrintTo(const CreditsLabelRow &row, std::ostream *os) { *os << row.name; }
};

// Each row runs on its own fixture, so every case starts a new game flow and no window of an
// earlier case is left.
class CreditsLabelTest : public AppTest, public ::testing::WithParamInterface<CreditsLabelRow> {};

TEST_P(CreditsLabelTest, HasItsDesignPlaceTextAndFont)
{
    const CreditsLabelRow row = GetParam();
    startUp();
    const auto credits = fake.windows.open().front();
    const auto &control = credits->design.controls[row.index];
    // Fatal, because std::get would throw std::bad_variant_access if a line or an image stood at
    // this index.
    ASSERT_TRUE(std::holds_alternative<platform::LabelDesign>(control)) << row.name;
    const auto &label = std::get<platform::LabelDesign>(control);

    EXPECT_EQ(label.rect, row.rect);
    EXPECT_EQ(label.font.family, "Comic Sans MS");
    EXPECT_EQ(label.font.points, row.points);
    EXPECT_EQ(label.font.bold, row.bold);
    EXPECT_EQ(label.alignment, platform::Alignment::Left);

    // Read from the live control, unlike the place and font above, so text set while the program
    // runs is checked too.
    const std::string shown = credits->label(row.index).text();
    if (!row.headingOnly) {
        EXPECT_EQ(shown, row.text);
        return;
    }
    // The fatal check on the prefix comes first: substr(heading.size()) throws when the text is
    // shorter than the heading. For "*NOMBRE:", 8 characters, a text of "*NOMBRE:ABC" leaves "ABC"
    // as the name.
    const std::string heading = row.text;
    ASSERT_EQ(shown.substr(0, heading.size()), heading);
    const std::string name = shown.substr(heading.size());
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name.front(), ' ') << "the name follows the heading directly";
    for (const char c : name) {
        // Only lower-case letters fail; spaces, digits and punctuation pass. The cast is needed
        // because std::islower is undefined for a negative char, which bytes outside ASCII can be.
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << "\"" << name << "\"";
    }
}

// Texts compare exactly, leading spaces included. In the `headingOnly` rows the text is just the
// part before the name.
INSTANTIATE_TEST_SUITE_P(
    Credits, CreditsLabelTest,
    ::testing::Values(
        CreditsLabelRow{
            "Label1", 0, {0, 240, 5655, 495}, "  BIENVENIDOS A MI PROYECTO:", false, 15.75, true},
        CreditsLabelRow{"Label2", 2, {120, 1320, 5295, 375}, "*NOMBRE:", true, 14.25, false},
        CreditsLabelRow{
            "Label3", 3, {120, 3360, 5415, 375}, "*PROFESOR DE MOD 2:", true, 14.25, false},
        CreditsLabelRow{"Label4", 4, {120, 2280, 5535, 495}, "*HINCHA:", true, 14.25, false},
        CreditsLabelRow{"Label5",
                        8,
                        {120, 4320, 5535, 495},
                        "*NOMBRE DEL PROYECTO:NUBARIO",
                        false,
                        14.25,
                        false}),
    ByName{});

struct CreditsLineRow {
    const char *name;
    std::size_t index;
    TwipPoint from;
    TwipPoint to;
    friend void PrintTo(const CreditsLineRow &row, std::ostream *os) { *os << row.name; }
};

class CreditsLineTest : public AppTest, public ::testing::WithParamInterface<CreditsLineRow> {};

TEST_P(CreditsLineTest, RunsBetweenItsDesignEndPoints)
{
    const CreditsLineRow row = GetParam();
    startUp();
    const auto credits = fake.windows.open().front();
    // Fatal before the indexing below, as a span's operator[] need not check its range and the
    // rows go up to 9. The count also ties the two tables together: five labels and five lines
    // fill indexes 0 to 9, so an added control fails here until it gets a row.
    ASSERT_EQ(credits->design.controls.size(), 10u);
    const auto &control = credits->design.controls[row.index];
    ASSERT_TRUE(std::holds_alternative<platform::LineDesign>(control)) << row.name;
    const auto &line = std::get<platform::LineDesign>(control);
    EXPECT_EQ(line.from, row.from);
    EXPECT_EQ(line.to, row.to);
}

// The indexes are those the label rows leave out: 1, 5, 6, 7 and 9.
INSTANTIATE_TEST_SUITE_P(Credits, CreditsLineTest,
                         ::testing::Values(CreditsLineRow{"Line1", 1, {360, 720}, {5280, 720}},
                                           CreditsLineRow{"Line2", 5, {240, 1680}, {1560, 1680}},
                                           CreditsLineRow{"Line3", 6, {240, 2640}, {1560, 2640}},
                                           CreditsLineRow{"Line4", 7, {240, 3720}, {3240, 3720}},
                                           CreditsLineRow{"Line5", 9, {240, 4680}, {3720, 4680}}),
                         ByName{});

// The stand-in's log with each window by its design name: "close Form3".
std::vector<std::string> byFormName(const WindowChanges &changes)
{
    std::vector<std::string> named;
    for (const std::string &change : changes) {
        // Only the first space separates, since captions hold spaces themselves: "close Nivel 1"
        // splits into "close" and "Nivel 1". The credits window's caption is a single space, so
        // its entry ends in two.
        const std::size_t space = change.find(' ');
        const std::string caption = change.substr(space + 1);
        // An unknown caption becomes "?" rather than being dropped, so an unexpected window still
        // makes the comparison fail.
        const char *form = caption == " "         ? "Form3"
                           : caption == "Nivel 1" ? "Form1"
                           : caption == "Nivel 2" ? "Form2"
                                                  : "?";
        named.push_back(change.substr(0, space) + " " + form);
    }
    return named;
}

enum class Scene { CreditsTimerFires, LevelOneReachesItsGoal };

// `changes` is the complete log of the scene, not an excerpt: an extra, missing or reordered entry
// fails.
struct WindowChangeRow {
    const char *name;
    Scene scene;
    std::vector<std::string> changes;
    friend void PrintTo(const WindowChangeRow &row, std::ostream *os) { *os << row.name; }
};

class WindowChangeTest : public AppTest, public ::testing::WithParamInterface<WindowChangeRow> {
protected:
    void play(Scene scene)
    {
        switch (scene) {
        case Scene::CreditsTimerFires:
            startUp();
            // Must be long enough for the credits timer to fire, yet end before any further window
            // change, as the whole log is compared.
            runUntil(10.0);
            break;
        case Scene::LevelOneReachesItsGoal: {
            // Opened directly, without the credits, so this scene's log begins with "create
            // Form1".
            const auto level1 = open(FormId::Form1);
            setScore(*level1, "1000");
            // Setting the label changes no window by itself; the level acts on the score in its
            // tick.
            tick(*level1);
            break;
        }
        }
    }
};

TEST_P(WindowChangeTest, ClosesTheOldWindowBeforeItOpensTheNext)
{
    const WindowChangeRow &row = GetParam();
    play(row.scene);
    EXPECT_EQ(byFormName(fake.windows.changes()), row.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, WindowChangeTest,
    ::testing::Values(WindowChangeRow{"CreditsToLevelOne",
                                      Scene::CreditsTimerFires,
                                      {"create Form3", "show Form3", "close Form3", "create Form1",
                                       "show Form1"}},
                      WindowChangeRow{"LevelOneToLevelTwo",
                                      Scene::LevelOneReachesItsGoal,
                                      {"create Form1", "show Form1", "close Form1", "create Form2",
                                       "show Form2"}}),
    ByName{});

class FormLoadTest : public AppTest {
protected:
    static std::int16_t velocidadOf(const FakeWindowState &w)
    {
        // The cast gives null when the window's events are not a level's. The -1 then differs from
        // the 100 and 150 expected below.
        const auto *form = dynamic_cast<const level::LevelForm *>(w.events);
        return form != nullptr ? form->velocidad() : std::int16_t{-1};
    }
};

TEST_F(FormLoadTest, RunsBeforeTheLevelWindowIsDisplayed)
{
    std::vector<std::int16_t> atShow;
    // Must be set before the first open. It samples the speed at the moment of showing, so a load
    // that ran later would be missed by the sample and fail the comparison.
    fake.windows.onShow([&](const FakeWindowState &w) { atShow.push_back(velocidadOf(w)); });
    open(FormId::Form1);
    open(FormId::Form2);
    EXPECT_EQ(atShow, (std::vector<std::int16_t>{100, 100}));
}

TEST_F(FormLoadTest, DoesNotRunAgainWhenAnOpenWindowIsShown)
{
    const auto w = open(FormId::Form1);
    // A score of 500 and one tick move the speed from the loaded 100 to 150. Without that step a
    // second load would set the same value and go unnoticed.
    setScore(*w, "500");
    tick(*w);
    ASSERT_EQ(velocidadOf(*w), 150);
    fake.loop.atTopLevel([&] { flow->showForm(FormId::Form1); });
    EXPECT_EQ(velocidadOf(*w), 150) << "Form_Load ran again";
    // Raw captions here, not form names. Showing the open window again adds no entry, neither a
    // "create" nor a second "show".
    EXPECT_EQ(fake.windows.changes(), (WindowChanges{"create Nivel 1", "show Nivel 1"}));
}

} // namespace
} // namespace nubario::testing
