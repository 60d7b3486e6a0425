// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The texts the game draws fit their labels on one line in whichever font
// the fallbacks find. Run once with the machine's fonts and once per
// fallback with fontconfig limited to that font's folder (FONTCONFIG_FILE);
// NUBARIO_CREDITS_FONT and NUBARIO_LEVEL_FONT name the family each run must
// draw with.
#include "app/credits_design.h"
#include "level/level_design.h"
#include "platform/qt/desktop/qt_text.h"
#include "tests/qt/qt_test_support.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>

namespace nubario::testing {
namespace {

QString expectedFamily(const char *variable)
{
    return QString::fromLocal8Bit(qgetenv(variable));
}

// Fits on one line: no wrap, and the line is not cut at the label's bottom.
void expectOneLine(const platform::QtLabel &label, const QString &text)
{
    SCOPED_TRACE(text.toStdString());
    const QFontMetrics metrics(label.font());
    const QRect box = label.geometry();
    EXPECT_LE(metrics.horizontalAdvance(text), box.width())
        << "in " << QFontInfo(label.font()).family().toStdString();
    EXPECT_LE(metrics.height(), box.height());
    const int flags = int(label.alignment()) | Qt::TextWordWrap;
    const auto heightAt = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, box.height()), flags, text).height();
    };
    EXPECT_EQ(heightAt(box.width()), heightAt(QWIDGETSIZE_MAX)) << "the label wraps it";
}

class FontFit : public ::testing::Test, protected QtWindowsFixture {
protected:
    RecordingEvents events;
};

TEST_F(FontFit, EveryCreditsTextFitsItsLabelOnOneLine)
{
    const QString family = expectedFamily("NUBARIO_CREDITS_FONT");
    ASSERT_FALSE(family.isEmpty()) << "the run names the family it limits fontconfig to";
    auto credits = windows.createQtWindow(app::creditsDesign(), events);
    int labels = 0;
    for (std::size_t index = 0; index < app::kCreditsControls.size(); ++index) {
        const auto *design = std::get_if<platform::LabelDesign>(&app::kCreditsControls[index]);
        if (!design) {
            continue;
        }
        ++labels;
        const platform::QtLabel &label = credits->widget().label(index);
        EXPECT_EQ(QFontInfo(label.font()).family().toStdString(), family.toStdString());
        expectOneLine(label, platform::toQString(design->text));
    }
    EXPECT_EQ(labels, 5);
}

TEST_F(FontFit, EighteenPointBoldScoresAndLivesFitTheLevelLabels)
{
    const QString family = expectedFamily("NUBARIO_LEVEL_FONT");
    ASSERT_FALSE(family.isEmpty()) << "the run names the family it limits fontconfig to";
    for (const level::Level which : {level::Level::One, level::Level::Two}) {
        auto window = windows.createQtWindow(level::windowDesign(which), events);
        for (const std::size_t index : {level::kPuntaje, level::kVidas}) {
            const platform::QtLabel &label = window->widget().label(index);
            EXPECT_EQ(QFontInfo(label.font()).family().toStdString(), family.toStdString());
            // The widest a score gets in play, and many lives.
            for (const char *text : {"-9990", "2000", "99"}) {
                expectOneLine(label, QString::fromLatin1(text));
            }
        }
    }
}

} // namespace
} // namespace nubario::testing
