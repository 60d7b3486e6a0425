// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The desktop icons as a menu, a panel or a software centre shows them: at
// every theme size, on light and dark backgrounds, and the symbolic icon as
// a desktop recolours it.

#include "platform/qt/desktop/qt_resource_paths.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nubario::testing {
namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

QString desktopIcon(int size)
{
    return QStringLiteral(NUBARIO_TEST_ICON_THEME "/%1x%1/apps/nubario.png").arg(size);
}

QImage readIcon(int size)
{
    QImageReader reader(desktopIcon(size));
    QImage icon = reader.read();
    EXPECT_FALSE(icon.isNull()) << size << ": " << reader.errorString().toStdString();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

// The icon as a viewer shows it on an opaque `background`.
QImage laidOn(const QImage &icon, QColor background)
{
    QImage out(icon.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(0, 0, icon);
    return out;
}

bool near(QColor actual, QColor expected)
{
    return actual.alpha() == 255 && std::abs(actual.red() - expected.red()) <= 8 &&
           std::abs(actual.green() - expected.green()) <= 8 &&
           std::abs(actual.blue() - expected.blue()) <= 8;
}

// Light: every channel high, as a white halo is and red or yellow are not.
int lightness(QColor c)
{
    return std::min({c.red(), c.green(), c.blue()});
}

// Where the disc lies, in units of the 32-unit square, and how far beyond
// its rim the outline and the halo reach: the 16 px drawing is its own.
struct Disc {
    double x;
    double y;
    double radius;
    double reach;
};

Disc discAt(int size)
{
    return size < 32 ? Disc{.x = 16, .y = 13, .radius = 10.5, .reach = 2.6}
                     : Disc{.x = 16, .y = 13.25, .radius = 10.8, .reach = 1.3};
}

QPoint pixelAtUnits(int size, double x, double y)
{
    const double unit = size / 32.0;
    return {int(std::floor(x * unit)), int(std::floor(y * unit))};
}

// The window icon has no transparency: it is the 32 px desktop icon laid on
// the sky by the PNG's own opacity, each channel then rounded to the 216-colour
// cube, so the two stay one drawing.
TEST(DesktopIcons, WindowIconIsTheDesktopIconLaidOnTheSky)
{
    const QImage png = QImage(desktopIcon(32)).convertToFormat(QImage::Format_ARGB32);
    const QImage bmp(platform::kIconResource);
    ASSERT_EQ(png.size(), QSize(32, 32));
    ASSERT_EQ(bmp.size(), QSize(32, 32));
    const QColor sky(102, 204, 255);
    const auto laid = [](int under, int over, int alpha) {
        const long blended = std::lround(under + (over - under) * (alpha / 255.0));
        return int(std::lround(double(blended) / 51) * 51);
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor c = png.pixelColor(x, y);
            const QColor expected(laid(sky.red(), c.red(), c.alpha()),
                                  laid(sky.green(), c.green(), c.alpha()),
                                  laid(sky.blue(), c.blue(), c.alpha()));
            ASSERT_EQ(bmp.pixelColor(x, y), expected) << x << "," << y;
        }
    }
}

// Every size a software centre or a menu asks for: the balloon drawn afresh
// at that size (red broad end at the bottom left, yellow at the top right) on
// nothing, no square behind it, in a file Qt's PNG reader accepts whole.
TEST(DesktopIcons, AreTheBalloonOnTransparencyAtEachThemeSize)
{
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        QImageReader reader(desktopIcon(size));
        ASSERT_EQ(reader.format(), "png");
        const QImage icon = reader.read();
        ASSERT_FALSE(icon.isNull()) << reader.errorString().toStdString();
        ASSERT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        const double unit = size / 32.0;
        const auto at = [&](double x, double y) {
            return icon.pixelColor(int(x * unit), int(y * unit));
        };
        // The corners and the middles of the sides are clear; the top middle
        // too once a pixel is no wider than the room above the halo.
        const int last = size - 1;
        QList<QPoint> clear{QPoint(0, 0),       QPoint(last, 0),     QPoint(0, last),
                            QPoint(last, last), QPoint(0, size / 2), QPoint(last, size / 2)};
        if (size >= 32) {
            clear.append(QPoint(size / 2, 0));
        }
        for (const QPoint edge : clear) {
            EXPECT_EQ(icon.pixelColor(edge).alpha(), 0) << edge.x() << "," << edge.y();
        }
        const bool small = size < 32;
        EXPECT_TRUE(near(small ? at(11, 17) : at(10, 18.5), QColor(255, 0, 0)));
        EXPECT_TRUE(near(small ? at(21, 9) : at(22, 6.5), QColor(255, 255, 0)));
    }
}

// Stored deflate blocks would make a file larger than its pixels.
TEST(DesktopIcons, LargeOnesAreCompressed)
{
    for (const int size : {128, 256}) {
        const qint64 pixelBytes = qint64(size) * size * 4;
        EXPECT_LT(QFileInfo(desktopIcon(size)).size(), pixelBytes / 10) << size;
    }
}

// On a dark panel the black outline vanishes: a light halo must go round the
// whole disc, at every size. Along rays from the disc's centre (but where the
// gap meets the rim at the top, and through the knot, which has a halo of its
// own), the pixels just beyond the rim, laid on black, add up to most of a
// pixel of white: a halo of a pixel at 32 px falls across two pixels.
TEST(DesktopIcons, AHaloGoesRoundTheDiscOnBlackAtEverySize)
{
    constexpr int kRays = 36;
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage onBlack = laidOn(readIcon(size), Qt::black);
        const Disc disc = discAt(size);
        const double pixel = 32.0 / size;
        for (int ray = 0; ray < kRays; ++ray) {
            const double angle = 2 * std::numbers::pi * ray / kRays;
            const double fromTop = std::abs(angle - 3 * std::numbers::pi / 2);
            const double fromBottom = std::abs(angle - std::numbers::pi / 2);
            if (fromTop < std::numbers::pi / 9 || fromBottom < std::numbers::pi / 5) {
                continue;
            }
            QSet<std::pair<int, int>> seen;
            double white = 0;
            for (double out = 0; out <= disc.reach + pixel; out += pixel / 8) {
                const double r = disc.radius + out;
                const QPoint at =
                    pixelAtUnits(size, disc.x + r * std::cos(angle), disc.y + r * std::sin(angle));
                if (!seen.contains({at.x(), at.y()})) {
                    seen.insert({at.x(), at.y()});
                    white += lightness(onBlack.pixelColor(at)) / 255.0;
                }
            }
            EXPECT_GE(white, 0.7) << "ray at " << ray * 360 / kRays << " degrees";
        }
    }
}

// The gap between the halves is light at its middle on a dark background, a
// whole pixel even at 16 px, not a grey smear of two outlines.
TEST(DesktopIcons, TheGapsMiddleIsALightPixelOnBlack)
{
    for (const int size : kSizes) {
        const Disc disc = discAt(size);
        const QImage onBlack = laidOn(readIcon(size), Qt::black);
        EXPECT_GE(lightness(onBlack.pixelColor(pixelAtUnits(size, disc.x, disc.y))), 230) << size;
    }
}

// On white the halo disappears into the background: beyond it, the corners
// and the balloon's colours are what they were.
TEST(DesktopIcons, OnWhiteTheHaloIsTheBackground)
{
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage onWhite = laidOn(readIcon(size), Qt::white);
        const Disc disc = discAt(size);
        const double pixel = 32.0 / size;
        // Just beyond the halo, to the left and the right of the disc.
        for (const double side : {-1.0, 1.0}) {
            const double x = disc.x + side * (disc.radius + disc.reach + pixel);
            EXPECT_TRUE(near(onWhite.pixelColor(pixelAtUnits(size, x, disc.y)), Qt::white)) << side;
        }
    }
}

// A desktop recolours a symbolic icon by its fills alone (GTK replaces the
// fill of its paths; strokes and other elements keep their colour, which
// stays dark on a dark theme): every shape is a filled path of the one
// colour, nothing is stroked, and the string is one of them.
TEST(DesktopIcons, TheSymbolicIconIsFilledPathsOfOneColour)
{
    QFile file(QStringLiteral(NUBARIO_TEST_ICON_THEME "/symbolic/apps/nubario-symbolic.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QSet<QString> fills;
    int paths = 0;
    double lowest = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = svg.name().toString();
        if (name == QLatin1String("svg")) {
            EXPECT_EQ(svg.attributes().value("viewBox").toString(), QStringLiteral("0 0 32 32"));
            continue;
        }
        ASSERT_EQ(name, QStringLiteral("path"));
        ++paths;
        for (const QXmlStreamAttribute &attribute : svg.attributes()) {
            const QString key = attribute.name().toString();
            EXPECT_TRUE(key == QLatin1String("d") || key == QLatin1String("fill"))
                << key.toStdString();
        }
        fills.insert(svg.attributes().value("fill").toString());
        const QStringList words = svg.attributes().value("d").toString().split(' ');
        ASSERT_GE(words.size(), 5);
        EXPECT_EQ(words.front(), QStringLiteral("M"));
        EXPECT_EQ(words.back(), QStringLiteral("Z"));
        for (const QString &pair : words.mid(1, words.size() - 2)) {
            lowest = std::max(lowest, pair.section(',', 1).toDouble());
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(fills, QSet<QString>{QStringLiteral("#2e3436")});
    // The halves, the knot and the string, which reaches below the knot.
    EXPECT_EQ(paths, 4);
    EXPECT_GT(lowest, 29.0);
}

} // namespace
} // namespace nubario::testing
