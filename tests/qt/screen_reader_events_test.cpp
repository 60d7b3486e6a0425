// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The events a screen reader is sent when a level's labels and balloons
// change, caught where Qt hands them to its bridge.
#include "level/level_design.h"
#include "tests/qt/qt_test_support.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nubario::testing {
namespace {

// One accessibility event, copied while it is being delivered, because the event object does not
// outlive the call to the handler.
struct Heard {
    QAccessible::Event type;
    QAccessibleInterface *node;
    QString removed;  // text changes only
    QString inserted; // text changes only
    int position = -1;
    QString name; // the node's name when it was sent
};

// Qt takes a plain function as its update handler, which cannot carry a fixture, so the running
// test's list is reached through this pointer. It is null between tests.
std::vector<Heard> *recording = nullptr;

void record(QAccessibleEvent *event)
{
    if (!recording) {
        return;
    }
    Heard heard{event->type(), event->accessibleInterface(), {}, {}, -1, {}};
    // The cast is valid for this type of event only; other events keep the empty texts and the
    // position of -1.
    if (event->type() == QAccessible::TextUpdated) {
        const auto *text = static_cast<QAccessibleTextUpdateEvent *>(event);
        heard.removed = text->textRemoved();
        heard.inserted = text->textInserted();
        heard.position = text->changePosition();
    }
    if (heard.node) {
        // Read now, because the name follows the tag and a later change would hide what was
        // announced.
        heard.name = heard.node->text(QAccessible::Name);
    }
    recording->push_back(heard);
}

// QtWindowsFixture is a base so that its window system exists before the `window` member is made
// from it.
class ScreenReaderEvents : public ::testing::Test, protected QtWindowsFixture {
protected:
    // Runs after the members are built, so events sent while the window is created are not
    // recorded. record() does not pass events on to the previous handler.
    ScreenReaderEvents()
    {
        recording = &heard;
        previous = QAccessible::installUpdateHandler(&record);
    }
    // This body runs before the members are destroyed, so the handler is gone before the window
    // and the list it would write to.
    ~ScreenReaderEvents() override
    {
        QAccessible::installUpdateHandler(previous);
        recording = nullptr;
    }

    // Relies on the window's accessible children having the same order as its controls.
    QAccessibleInterface *childFor(std::size_t controlIndex)
    {
        return QAccessible::queryAccessibleInterface(&window->widget())->child(int(controlIndex));
    }
    std::vector<Heard> heardOf(QAccessibleInterface *node, QAccessible::Event type) const
    {
        std::vector<Heard> out;
        for (const Heard &h : heard) {
            if (h.node == node && h.type == type) {
                out.push_back(h);
            }
        }
        return out;
    }

    RecordingEvents events;
    std::vector<Heard> heard;
    QAccessible::UpdateHandler previous = nullptr;
    std::unique_ptr<platform::QtWindow> window =
        windows.createQtWindow(level::windowDesign(level::Level::One), events);
};

// Four texts make three writes, as the first is what the label already shows. For the score,
// writing "10" over "0" must report "0" removed and "10" inserted; the lives end with "6" removed
// and nothing inserted.
TEST_F(ScreenReaderEvents, AScoreOrLivesChangeRemovesTheOldTextThenInsertsTheNew)
{
    struct Case {
        std::size_t label;
        std::vector<const char *> texts; // from the design's
    };
    const Case cases[] = {
        {level::kPuntaje, {"0", "10", "-10", "1000"}},
        {level::kVidas, {"5", "4", "6", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.front());
        QAccessibleInterface *node = childFor(c.label);
        heard.clear();
        for (std::size_t step = 1; step < c.texts.size(); ++step) {
            window->label(c.label).setText(c.texts[step]);
        }
        const std::vector<Heard> changes = heardOf(node, QAccessible::TextUpdated);
        // A mismatch stops the test here, which keeps the indexing below within the list.
        ASSERT_EQ(changes.size(), c.texts.size() - 1) << "one text change per write";
        for (std::size_t step = 1; step < c.texts.size(); ++step) {
            SCOPED_TRACE(c.texts[step]);
            const Heard &change = changes[step - 1];
            // Removed is what the reader said last, inserted what it says now.
            EXPECT_EQ(change.removed, QString::fromUtf8(c.texts[step - 1]));
            EXPECT_EQ(change.inserted, QString::fromUtf8(c.texts[step]));
            // The whole text is replaced from its start, even from "10" to "-10", where only one
            // character is new.
            EXPECT_EQ(change.position, 0);
        }
    }
}

TEST_F(ScreenReaderEvents, ATagChangeAnnouncesTheBalloonsNewNameAndAnUnchangedTagNothing)
{
    QAccessibleInterface *node = childFor(level::kGlobo3);
    platform::ImageControl &balloon = window->image(level::kGlobo3);
    struct Step {
        const char *tag;
        std::vector<QString> names; // announced by this step
    };
    const Step steps[] = {
        {"bonus", {"globo 3 bonus"}},
        {"bonus", {}},
        {"", {"globo 3"}},
        {"", {}},
    };
    // The steps build on each other, as the balloon keeps its tag from one to the next: the second
    // "bonus" is a repeat and must announce nothing.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.tag);
        heard.clear();
        balloon.setTag(step.tag);
        std::vector<QString> names;
        for (const Heard &h : heardOf(node, QAccessible::NameChanged)) {
            names.push_back(h.name);
        }
        EXPECT_EQ(names, step.names);
    }
    // Only the tagged balloon was announced.
    heard.clear();
    balloon.setTag("bonus");
    // This counts events of every type from every node, where the loop above looked at one node's
    // name changes.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().node, node);
}

} // namespace
} // namespace nubario::testing
