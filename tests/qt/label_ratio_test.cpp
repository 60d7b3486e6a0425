// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// A label whose window moves to a screen of another pixel ratio is laid out
// again at that ratio: sharp, the same size in the window's pixels. The run
// has two offscreen screens, of one and of two device pixels a pixel.
#include "platform/qt/windows/qt_label.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QTemporaryFile>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

using platform::QtLabel;

// 120 x 40 pixels at (15, 15) in the window.
constexpr platform::LabelDesign kDesign{
    .rect = {.left = 225, .top = 225, .width = 1800, .height = 600},
    .text = "Puntaje 1230",
    .font = {.family = "Liberation Sans", .points = 18, .bold = true},
};

// The dark pixels' bounds, in the label's own pixels at `ratio`.
std::optional<QRect> inkOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    std::optional<QRect> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                const QRect dot(x, y, 1, 1);
                ink = ink ? ink->united(dot) : dot;
            }
        }
    }
    return ink;
}

class LabelPixelRatio : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        window.resize(200, 100);
        window.show();
        moveTo("single");
    }

    // Moves the window onto the screen named `name`, as a player drags it.
    void moveTo(const char *name)
    {
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == QLatin1String(name)) {
                window.move(screen->geometry().topLeft() + QPoint(10, 10));
            }
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(window.windowHandle()->screen()->name(), QLatin1String(name));
    }

    QWidget window;
    QtLabel label{kDesign, Qt::white, [](const QString &) {}, window};
};

TEST_F(LabelPixelRatio, IsRenderedAgainAtTheRatioOfTheScreenItIsOn)
{
    ASSERT_EQ(window.devicePixelRatioF(), 1.0);
    const QPixmap single = label.rendering();
    EXPECT_EQ(single.size(), QSize(120, 40));
    EXPECT_EQ(single.devicePixelRatio(), 1.0);
    const auto singleInk = inkOf(single);
    ASSERT_TRUE(singleInk.has_value());

    moveTo("double");
    ASSERT_EQ(window.devicePixelRatioF(), 2.0);
    const QPixmap doubled = label.rendering();
    EXPECT_EQ(doubled.size(), QSize(240, 80));
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    EXPECT_EQ(doubled.deviceIndependentSize(), QSizeF(120, 40));
    // The same text in the same place, in twice as many pixels.
    const auto doubledInk = inkOf(doubled);
    ASSERT_TRUE(doubledInk.has_value());
    EXPECT_NEAR(doubledInk->left(), 2 * singleInk->left(), 3);
    EXPECT_NEAR(doubledInk->width(), 2 * singleInk->width(), 6);
    EXPECT_NEAR(doubledInk->height(), 2 * singleInk->height(), 6);

    moveTo("single");
    EXPECT_EQ(label.rendering().size(), QSize(120, 40)) << "kept the other screen's rendering";
    EXPECT_EQ(label.rendering().devicePixelRatio(), 1.0);
}

TEST_F(LabelPixelRatio, ANewTextIsRenderedAtTheCurrentRatio)
{
    moveTo("double");
    static_cast<void>(label.rendering());
    label.setText("Puntaje 1240");
    const QPixmap shown = label.rendering();
    EXPECT_EQ(shown.size(), QSize(240, 80));
    EXPECT_EQ(label.shownText(), QStringLiteral("Puntaje 1240"));
}

} // namespace
} // namespace nubario::testing

int main(int argc, char **argv)
{
    // Two screens side by side, the second of two device pixels a pixel.
    QTemporaryFile screens;
    if (!screens.open()) {
        return 1;
    }
    screens.write(R"({"screens": [
        {"name": "single", "x": 0, "y": 0, "width": 800, "height": 600,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "double", "x": 800, "y": 0, "width": 800, "height": 600,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
