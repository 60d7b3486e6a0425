// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// What a screen reader is given: the interfaces of the game's windows and
// controls. Qt sends no accessibility event without a platform bridge, which
// the offscreen plugin lacks; the black-box suite checks the events over
// AT-SPI.
#include "app/credits_design.h"
#include "level/level_design.h"
#include "platform/qt/desktop/qt_text.h"
#include "tests/qt/qt_test_support.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

// Opens the game's windows from their designs and compares what their accessible interfaces answer
// with the role, name and text a screen reader should get. The tests query the interface of the
// window's widget and reduce nodes to Spoken values, so that one comparison covers all three
// answers. Some then change a control through its widget and ask the same node again, which has to
// follow the control's present state. The last one holds the accessible hit test against the one a
// mouse press uses.
struct Spoken {
    QAccessible::Role role;
    QString name;
    QString text; // through the text interface; empty when it has none
};

Spoken spokenAs(QAccessibleInterface *node)
{
    // Null for a node that offers no text interface; its row then holds an empty string, the same
    // as a text of no characters.
    const QAccessibleTextInterface *text = node->textInterface();
    return {node->role(), node->text(QAccessible::Name),
            text ? text->text(0, text->characterCount()) : QString()};
}

std::vector<Spoken> children(QAccessibleInterface *window)
{
    std::vector<Spoken> out;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        // The way down and the way up must agree, since a reader may start from a child and ask
        // for its place. These are EXPECTs because gtest's ASSERT macros return no value and do
        // not compile in a function that returns a vector.
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), window);
        out.push_back(spokenAs(child));
    }
    return out;
}

// Found through the namespace of Spoken when gtest compares whole vectors of rows, so it has to
// stay in that namespace.
bool operator==(const Spoken &a, const Spoken &b)
{
    return a.role == b.role && a.name == b.name && a.text == b.text;
}

// Found by gtest in the same way; without it a mismatch would print the raw bytes of a row.
void PrintTo(const Spoken &s, std::ostream *out)
{
    *out << "{role " << s.role << ", " << s.name.toStdString() << ", " << s.text.toStdString()
         << "}";
}

// The window's accessible child for a control; every control of a level
// window is seen, so child and control indices agree.
QAccessibleInterface *childFor(platform::QtWindow &window, std::size_t controlIndex)
{
    // Qt's own cache owns the interface, so callers must not delete it, nor use it after the
    // window is gone.
    return QAccessible::queryAccessibleInterface(&window.widget())->child(int(controlIndex));
}

class Accessibility : public ::testing::Test, protected QtWindowsFixture {
protected:
    std::unique_ptr<platform::QtWindow> open(const platform::WindowDesign &design)
    {
        return windows.createQtWindow(design, events);
    }

    // Handed to the windows that open() makes. Tests keep their window in a local, which is
    // destroyed before this member.
    RecordingEvents events;
};

TEST_F(Accessibility, ALevelWindowIsAFrameOfItsTwoNamedLabelsAndThreeBalloons)
{
    // Both levels must give the same rows; only the caption comes from the design. Comparing the
    // vectors also fixes the order and number of the children.
    for (const level::Level which : {level::Level::One, level::Level::Two}) {
        const platform::WindowDesign design = level::windowDesign(which);
        auto window = open(design);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&window->widget());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Window);
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), design.caption);
        // Each balloon by its own number, in drawing order.
        const std::vector<Spoken> expected{{QAccessible::StaticText, "Vidas", "5"},
                                           {QAccessible::StaticText, "Puntaje", "0"},
                                           {QAccessible::Graphic, "globo 2", ""},
                                           {QAccessible::Graphic, "globo 3", ""},
                                           {QAccessible::Graphic, "globo 1", ""}};
        EXPECT_EQ(children(node), expected);
    }
}

TEST_F(Accessibility, TheCreditsShowTheirLabelsByTheirTextAndHideTheLines)
{
    auto window = open(app::creditsDesign());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&window->widget());
    EXPECT_EQ(node->role(), QAccessible::Window);
    // Its caption is a blank, which a reader would not say.
    EXPECT_EQ(window->widget().windowTitle(), " ");
    // A level window is named by its caption; this one has to answer with the game's name in place
    // of its title.
    EXPECT_EQ(node->text(QAccessible::Name), "nubario");
    std::vector<Spoken> expected;
    for (const platform::ControlDesign &control : app::kCreditsControls) {
        // Null for a control that is not a label, which then adds no row, so a line that turned up
        // as a child would break the comparison below.
        if (const auto *label = std::get_if<platform::LabelDesign>(&control)) {
            const QString text = platform::toQString(label->text);
            expected.push_back({QAccessible::StaticText, text, text});
        }
    }
    // Guards the loop above: had it found no label, an empty list would match a window that
    // exposes nothing.
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(children(node), expected);
}

TEST_F(Accessibility, AScoreOrLivesChangeKeepsTheLabelsNameAndItsTextTheNumber)
{
    struct Case {
        std::size_t control;
        const char *name;
        const char *after;
    };
    const Case cases[] = {{level::kPuntaje, "Puntaje", "-10"},
                          {level::kVidas, "Vidas", "4"},
                          {level::kPuntaje, "Puntaje", "1000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each row, so the 1000 is set over the design's own text and not over
        // the -10 of the first row.
        auto window = open(level::windowDesign(level::Level::One));
        platform::QtLabel &label = window->widget().label(c.control);
        QAccessibleInterface *node = childFor(*window, c.control);
        label.setText(c.after);

        EXPECT_EQ(label.text(), c.after);
        // A reader says "Puntaje -10", not "-10".
        EXPECT_EQ(spokenAs(node), (Spoken{QAccessible::StaticText, c.name, c.after}));
    }
}

TEST_F(Accessibility, ABonusBalloonIsSpokenByItsNumberAndBonusUntilItsTagIsCleared)
{
    auto window = open(level::windowDesign(level::Level::Two));
    platform::QtImage &balloon = window->widget().image(level::kGlobo2);
    QAccessibleInterface *node = childFor(*window, level::kGlobo2);

    // The node was taken before the tag is set, so the name has to be worked out at each query,
    // not kept from the first.
    balloon.setTag("bonus");
    EXPECT_EQ(node->text(QAccessible::Name), "globo 2 bonus");
    EXPECT_EQ(balloon.tag(), "bonus");
    balloon.setTag("");
    EXPECT_EQ(node->text(QAccessible::Name), "globo 2");
    EXPECT_EQ(balloon.tag(), "");
}

TEST_F(Accessibility, APointIsReadAsTheFrontMostChildOverItAsAPressWouldFindIt)
{
    auto window = open(level::windowDesign(level::Level::One));
    window->show();
    platform::QtWindowWidget &widget = window->widget();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&widget);
    // globo1 in front of globo3 in front of globo2, all three half over the
    // score label, which lies behind them.
    const QRect score = widget.label(level::kPuntaje).geometry();
    for (const std::size_t balloon : {level::kGlobo2, level::kGlobo3, level::kGlobo1}) {
        // Positions are set in fifteenths of a pixel while geometry() is in pixels: a label 40
        // pixels from the left gives setLeft(600).
        widget.image(balloon).setLeft(score.left() * 15.0);
        widget.image(balloon).setTop((score.top() - 10) * 15.0);
    }
    // Twenty pixels further right, globo2 keeps a strip at its right edge that the other two do
    // not cover, which the second row needs.
    widget.image(level::kGlobo2).setLeft((score.left() + 20) * 15.0);
    const QRect front = widget.image(level::kGlobo1).geometry();
    const QRect back = widget.image(level::kGlobo2).geometry();
    // A balloon no wider than the 20-pixel shift would leave no shared area, and the first row
    // would say nothing about which one is in front.
    ASSERT_TRUE(front.intersects(back));
    const auto nameAt = [&](QPoint local) {
        // childAt() takes screen coordinates, controlAt() the window's own, so only this side is
        // mapped.
        const QPoint at = widget.mapToGlobal(local);
        QAccessibleInterface *found = node->childAt(at.x(), at.y());
        return found ? found->text(QAccessible::Name).toStdString() : std::string("nothing");
    };
    struct Case {
        const char *where;
        QPoint at;
        const char *heard;
    };
    // QRect::bottomRight() is the last pixel inside the rectangle: with left 100 and width 32 its
    // x is 131, not 132. The points are therefore still on the control they are named after.
    const Case cases[] = {
        {"where all three overlap", front.bottomRight(), "globo 1"},
        {"globo2's edge pixel past the others", back.bottomRight(), "globo 2"},
        {"the score below the balloons", score.bottomRight(), "Puntaje"},
        {"the bare window", QPoint(widget.width() / 2, 5), "nothing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(nameAt(c.at), c.heard);
        // The same control a press there finds.
        const std::optional<std::size_t> pressed = widget.controlAt(c.at);
        // The pressed index is turned into a child by position, which holds only while control and
        // child indices agree. No control and no child both read as "nothing".
        EXPECT_EQ(pressed ? childFor(*window, *pressed)->text(QAccessible::Name).toStdString()
                          : std::string("nothing"),
                  c.heard);
    }
}

} // namespace
} // namespace nubario::testing
