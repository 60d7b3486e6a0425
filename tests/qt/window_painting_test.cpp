// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// A window repaints only what changed: a moved balloon's old and new place, a
// label whose text changed, nothing for a write that changes nothing.
#include "level/level_design.h"
#include "tests/qt/qt_test_support.h"

#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nubario::testing {
namespace {

// Every region the window is asked to paint, merged.
class DamageRecorder final : public QObject {
public:
    explicit DamageRecorder(QWidget &widget) : widget_(widget) { widget_.installEventFilter(this); }
    DamageRecorder(const DamageRecorder &) = delete;
    DamageRecorder &operator=(const DamageRecorder &) = delete;
    ~DamageRecorder() override { widget_.removeEventFilter(this); }

    QRegion painted;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == &widget_ && event->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }

private:
    QWidget &widget_;
};

class WindowPainting : public ::testing::Test, protected QtWindowsFixture {
protected:
    WindowPainting()
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->widget().windowHandle()));
        QCoreApplication::processEvents();
    }

    // What the window paints for `change`, once the toolkit has caught up.
    QRegion paintedFor(const std::function<void()> &change)
    {
        DamageRecorder recorder(window->widget());
        change();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return recorder.painted;
    }

    RecordingEvents events;
    std::unique_ptr<platform::QtWindow> window =
        windows.createQtWindow(level::windowDesign(level::Level::One), events);
};

TEST_F(WindowPainting, AMovedBalloonRepaintsItsOldAndNewPlaceAndNothingElse)
{
    struct Case {
        const char *move;
        double left; // twips added
        double top;
    };
    // Far enough that the two places do not touch, along each axis.
    const Case cases[] = {{"up, as a tick moves it", 0, -900}, {"sideways", 1500, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move);
        platform::QtImage &balloon = window->widget().image(level::kGlobo3);
        const QRect before = balloon.geometry();
        const QRegion painted = paintedFor([&] {
            if (c.left != 0) {
                balloon.setLeft(balloon.left() + c.left);
            }
            if (c.top != 0) {
                balloon.setTop(balloon.top() + c.top);
            }
        });
        ASSERT_FALSE(before.intersects(balloon.geometry()));
        EXPECT_EQ(painted, QRegion(before) | QRegion(balloon.geometry()));
    }
}

TEST_F(WindowPainting, ABalloonMovedLessThanAPixelRepaintsNothing)
{
    platform::QtImage &balloon = window->widget().image(level::kGlobo1);
    EXPECT_TRUE(paintedFor([&] { balloon.setTop(balloon.top() + 5); }).isEmpty());
}

TEST_F(WindowPainting, AScoreChangeRepaintsTheScoreLabelAlone)
{
    const QRect score = window->widget().label(level::kPuntaje).geometry();
    EXPECT_EQ(paintedFor([&] { window->label(level::kPuntaje).setText("-10"); }), QRegion(score));
}

} // namespace
} // namespace nubario::testing
