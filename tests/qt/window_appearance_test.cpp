// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// What a window looks like: backgrounds, labels and their fonts, lines, the
// pointer and icon, and pictures drawn over what lies behind them.
#include "app/credits_design.h"
#include "level/level_design.h"
#include "platform/qt/desktop/qt_fonts.h"
#include "tests/qt/qt_test_support.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace nubario::testing {
namespace {

using platform::QtWindowWidget;

// Builds the level 1 window and the credits window from their real designs and checks how they
// look, partly through their properties and partly by reading pixels from a grabbed image.
// Controls are reached by the design's index, either through the interface the game uses or
// through the Qt widget behind it when a test needs fonts, geometry or renderings. Most cases
// never show the windows, since grabbing paints them without that. Expected positions in the
// images are client pixels, while the controls are moved in twips.
class WindowAppearance : public ::testing::Test, protected QtWindowsFixture {
protected:
    RecordingEvents events;
    // The window system comes from the base class, so it is built before both windows and outlives
    // them. The recorder is declared above them for the same reason, as each window is created
    // with a reference to it.
    std::unique_ptr<platform::QtWindow> level1 =
        windows.createQtWindow(level::windowDesign(level::Level::One), events);
    std::unique_ptr<platform::QtWindow> credits =
        windows.createQtWindow(app::creditsDesign(), events);
};

TEST_F(WindowAppearance, BackgroundsAreWhiteForLevelsAndTheDefaultFaceForCredits)
{
    const QColor face = QGuiApplication::palette().color(QPalette::Window);
    ASSERT_NE(face, QColor(Qt::white)) << "the test cannot tell the two colours apart";
    struct Case {
        QWidget *window;
        QColor colour;
    };
    const Case cases[] = {{&level1->widget(), Qt::white}, {&credits->widget(), face}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        EXPECT_EQ(c.window->palette().color(QPalette::Window), c.colour);
        // The palette only names the colour; this flag is what makes Qt fill the widget with it
        // before painting. The grabbed pixel below then checks the two together.
        EXPECT_TRUE(c.window->autoFillBackground());
        // A bare spot of the client area, away from every control.
        EXPECT_EQ(grabWindow(*c.window).pixelColor(400, 5), c.colour);
    }
}

TEST_F(WindowAppearance, LabelTextReadsBackExactlyAsWrittenAndShowsAsPlainText)
{
    platform::Label &puntaje = level1->label(level::kPuntaje);
    EXPECT_EQ(puntaje.text(), "0");
    EXPECT_EQ(level1->label(level::kVidas).text(), "5");
    // The last text is the two bytes 0xff and 0x01, with its length given. It is not valid UTF-8,
    // so a round trip through QString would alter it; the label has to return the string it was
    // given, not one rebuilt from what it shows.
    const std::string texts[] = {"-10", "1000", "", "<b>7</b>", "Sí", std::string("\xff\x01", 2)};
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        puntaje.setText(text);
        EXPECT_EQ(puntaje.text(), text);
    }
    // Drawn as typed, not as bold markup: the label shows a "<".
    platform::QtLabel &shown = level1->widget().label(level::kPuntaje);
    puntaje.setText("<b>7</b>");
    EXPECT_EQ(shown.shownText(), QStringLiteral("<b>7</b>"));
    const QImage markup = shown.rendering().toImage();
    // The score label's font is already bold, so markup that was interpreted would look just like
    // a plain 7. Differing images therefore show that the tags themselves were drawn.
    puntaje.setText("7");
    EXPECT_NE(shown.rendering().toImage(), markup);
}

TEST_F(WindowAppearance, LabelsFollowTheirDesignedAlignmentFontAndBackground)
{
    struct Case {
        platform::QtLabel *label;
        Qt::Alignment alignment;
        int pixelSize;
        bool bold;
        QColor background;
    };
    const QColor face = QGuiApplication::palette().color(QPalette::Window);
    // The sizes are pixels at 96 dpi: 24 comes from 18 points, 21 from 15.75 and 19 from 14.25.
    const Case cases[] = {
        {&level1->widget().label(level::kPuntaje), Qt::AlignRight | Qt::AlignTop, 24, true,
         Qt::white},
        {&level1->widget().label(level::kVidas), Qt::AlignRight | Qt::AlignTop, 24, true,
         Qt::white},
        {&credits->widget().label(app::kLabel1), Qt::AlignLeft | Qt::AlignTop, 21, true, face},
        {&credits->widget().label(app::kLabel5), Qt::AlignLeft | Qt::AlignTop, 19, false, face},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label->text());
        EXPECT_EQ(c.label->alignment(), c.alignment);
        EXPECT_EQ(c.label->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(c.label->font().bold(), c.bold);
        EXPECT_FALSE(c.label->font().italic());
        EXPECT_FALSE(c.label->font().underline());
        // Opaque in the background colour, at both ends of both axes.
        const QRect box = c.label->geometry();
        const QImage shown = c.label->rendering().toImage();
        EXPECT_EQ(shown.size(), box.size());
        for (const QPoint corner : {QPoint(0, 0), QPoint(box.width() - 1, box.height() - 1)}) {
            EXPECT_EQ(shown.pixelColor(corner), c.background);
        }
        // Fixed size: a longer text wraps and is cut, the label does not grow.
        const std::string before = c.label->text();
        // Each run of 200 letters is far wider than the label and the space is the one place to
        // break, so the text overflows in both directions. The old text is put back afterwards.
        c.label->setText(std::string(200, 'W') + " " + std::string(200, 'W'));
        EXPECT_EQ(c.label->geometry(), box);
        EXPECT_EQ(c.label->rendering().size(), box.size());
        c.label->setText(before);
    }
}

TEST_F(WindowAppearance, LevelLabelsDrawTheirNumbersInBlack)
{
    for (const std::size_t index : {level::kPuntaje, level::kVidas}) {
        platform::QtLabel &label = level1->widget().label(index);
        SCOPED_TRACE(label.text());
        // The label is cut out of the whole window's image, so this sees what the player sees,
        // including anything painted over the label.
        const QImage shown = grabWindow(level1->widget()).copy(label.geometry());
        // Starts at 765, the sum of a white pixel's three channels. Only pure black brings it to
        // 0: a grey edge pixel of 128, 128, 128 still sums to 384, so at least one pixel must be
        // fully inked.
        int darkest = 255 * 3;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                darkest = std::min(darkest, c.red() + c.green() + c.blue());
            }
        }
        EXPECT_EQ(darkest, 0) << "no black pixel in the label's text";
    }
}

TEST_F(WindowAppearance, FontsFallBackToInstalledLookAlikesInOrder)
{
    struct Case {
        const char *family;
        QStringList families;
    };
    // The requested family stays first, so it wins wherever it is installed, and DejaVu Sans
    // closes each list. It is not repeated when it is itself requested, and a family with no known
    // look-alikes, such as the made-up Otra, gets it alone.
    const Case cases[] = {
        {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}},
        {"Comic Sans MS",
         {"Comic Sans MS", "Comic Neue", "Liberation Sans", "DejaVu Sans Condensed",
          "DejaVu Sans"}},
        {"DejaVu Sans", {"DejaVu Sans"}},
        {"Otra", {"Otra", "DejaVu Sans"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(platform::fontFamiliesFor(c.family), c.families);
        // What is drawn comes from the list, never from an unrelated face.
        const QFont font = platform::fontFor({c.family, 18, true});
        // QFontInfo tells the family actually matched on this machine, where QFont::family() would
        // only repeat the request.
        EXPECT_TRUE(c.families.contains(QFontInfo(font).family()))
            << QFontInfo(font).family().toStdString();
    }
}

TEST_F(WindowAppearance, TheScoreFontShowsFiveCharactersWithinALevelLabel)
{
    const platform::QtLabel &puntaje = level1->widget().label(level::kPuntaje);
    const QFontMetrics metrics(puntaje.font());
    // Measured with the label's own font, so the result depends on which fallback is installed; a
    // wider substitute could fail here though the design is unchanged.
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("-1000")), puntaje.geometry().width());
    EXPECT_LE(metrics.height(), puntaje.geometry().height());
}

TEST_F(WindowAppearance, FontPixelSizesAreFromPointsAtNinetySixDotsPerInch)
{
    // A point is 1/72 inch, so pixels are points times 96 / 72: 18 x 4 / 3 = 24, and 8.25 x 4 / 3
    // = 11.
    EXPECT_EQ(platform::fontPixelSize(18), 24);
    EXPECT_EQ(platform::fontPixelSize(15.75), 21);
    EXPECT_EQ(platform::fontPixelSize(14.25), 19);
    EXPECT_EQ(platform::fontPixelSize(8.25), 11);
}

TEST_F(WindowAppearance, CreditsLinesAreDrawnOverTheirLabelsInTheWindowTextColour)
{
    const QColor ink = credits->widget().palette().color(QPalette::WindowText);
    const QColor face = credits->widget().palette().color(QPalette::Window);
    ASSERT_NE(ink, face);
    struct Case {
        std::size_t line;
        QPoint from;
        QPoint to;
        std::size_t label; // the one it underlines
    };
    const Case cases[] = {
        {app::kLine1, {24, 48}, {352, 48}, app::kLabel1},
        {app::kLine2, {16, 112}, {104, 112}, app::kLabel2},
        {app::kLine3, {16, 176}, {104, 176}, app::kLabel4},
        {app::kLine4, {16, 248}, {216, 248}, app::kLabel3},
        {app::kLine5, {16, 312}, {248, 312}, app::kLabel5},
    };
    const QImage shown = grabWindow(credits->widget());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const platform::QtLine &line = credits->widget().line(c.line);
        EXPECT_EQ(line.from(), c.from);
        EXPECT_EQ(line.to(), c.to);
        // For the first line this is ((24 + 352) / 2, 48), or (188, 48).
        const QPoint middle = (c.from + c.to) / 2;
        // Presses pass through to the label below.
        EXPECT_EQ(credits->widget().controlAt(middle), c.label);
        // The middle of each line lies inside a label's opaque box.
        EXPECT_EQ(shown.pixelColor(middle), ink);
        // Two pixels lower the background is back, so the ink found above belongs to a thin line.
        EXPECT_EQ(shown.pixelColor(middle + QPoint(0, 2)), face);
    }
}

TEST_F(WindowAppearance, LevelWindowsShowTheBullsEyeEverywhereAndCreditsTheArrow)
{
    level1->show();
    const QCursor pointer = level1->widget().cursor();
    EXPECT_EQ(pointer.shape(), Qt::BitmapCursor);
    // At the screen's device pixel ratio (run also with QT_SCALE_FACTOR=2),
    // the hot spot in device pixels as xcb and offscreen read it.
    const qreal ratio = level1->widget().devicePixelRatioF();
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    ASSERT_EQ(ratio, scale.isEmpty() ? 1.0 : scale.toDouble()) << "the screen the test asked for";
    EXPECT_EQ(pointer.pixmap().devicePixelRatio(), ratio);
    // At a ratio of 1 the hot spot is (15, 15) in a 32 x 32 pixmap; at 2 it is (30, 30) in one of
    // 64 x 64.
    EXPECT_EQ(pointer.hotSpot(), QPoint(15, 15) * ratio);
    EXPECT_EQ(pointer.pixmap().size(), QSize(32, 32) * ratio);
    EXPECT_TRUE(pointer.pixmap().hasAlphaChannel()) << "an ARGB pointer, not bitmap and mask";
    // The controls are painted by the window, so no child widget can set a
    // pointer of its own over them.
    EXPECT_TRUE(level1->widget().findChildren<QWidget *>().isEmpty());
    // The credits window sets no pointer of its own; the arrow is Qt's default.
    EXPECT_FALSE(credits->widget().testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(credits->widget().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowAppearance, LevelWindowsCarryTheThirtyTwoPixelIcon)
{
    const QIcon icon = level1->widget().windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

TEST_F(WindowAppearance, BalloonsStartWithTheEmbeddedPictureAndAnEmptyTag)
{
    for (std::size_t index : {level::kGlobo1, level::kGlobo2, level::kGlobo3}) {
        SCOPED_TRACE(index);
        // Compares the handles, not the pixels: the balloons share the one embedded picture.
        EXPECT_EQ(level1->image(index).picture(),
                  embedded.picture(platform::EmbeddedPicture::Balloon));
        EXPECT_EQ(level1->image(index).tag(), "");
    }
    level1->image(level::kGlobo1).setTag("bonus");
    EXPECT_EQ(level1->image(level::kGlobo1).tag(), "bonus");
}

TEST_F(WindowAppearance, WhatAPictureLeavesUndrawnShowsWhatLiesBehind)
{
    // globo2 (behind) solid blue; globo1 (in front) over it, red on its left
    // half only; both over the white window and the score label.
    platform::ImageControl &back = level1->image(level::kGlobo2);
    platform::ImageControl &front = level1->image(level::kGlobo1);
    back.setPicture(std::make_shared<SolidPicture>(Qt::blue));
    front.setPicture(std::make_shared<SolidPicture>(Qt::red, 0.5));
    back.setLeft(0);
    back.setTop(0);
    front.setLeft(0);
    front.setTop(0);
    const QImage shown = grabWindow(level1->widget());
    // With both controls at the corner, x = 5 is in the front's red half, x = 30 in its blank half
    // over the blue, and x = 45 beyond the blue picture's right edge.
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(30, 5), QColor(Qt::blue)) << "the front's blank half, over the back";
    EXPECT_EQ(shown.pixelColor(45, 5), QColor(Qt::white))
        << "the front's blank half, over the window";

    // Over a label: the label's opaque box shows where the picture is blank.
    front.setLeft(120);
    // At 15 twips a pixel, 120 and 4920 put the corner at (8, 328), so (9, 330) is just inside the
    // red half and x = 50 lies 42 pixels in, in the blank half.
    front.setTop(4920);
    const QImage overLabel = grabWindow(level1->widget());
    EXPECT_EQ(overLabel.pixelColor(9, 330), QColor(Qt::red));
    EXPECT_EQ(overLabel.pixelColor(50, 330), QColor(Qt::white));
}

TEST_F(WindowAppearance, ANewPictureIsDrawnAtOnceEvenAtTheSameSize)
{
    platform::ImageControl &globo1 = level1->image(level::kGlobo1);
    globo1.setPicture(std::make_shared<SolidPicture>(Qt::red));
    EXPECT_EQ(grabWindow(level1->widget()).pixelColor(160, 250), QColor(Qt::red));
    // The size and place stay the same, so no change of geometry can force the repaint; a
    // rendering kept from the first picture would still show red.
    globo1.setPicture(std::make_shared<SolidPicture>(Qt::green));
    EXPECT_EQ(grabWindow(level1->widget()).pixelColor(160, 250), QColor(Qt::green));
    // A null picture is allowed and leaves the control blank, so the white window shows through.
    globo1.setPicture(nullptr);
    EXPECT_EQ(grabWindow(level1->widget()).pixelColor(160, 250), QColor(Qt::white));
}

} // namespace
} // namespace nubario::testing
