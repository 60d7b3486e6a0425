// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Sizes and positions: twips to pixels, client and outer sizes, centring and
// the frameless full-screen credits window.
#include "app/credits_design.h"
#include "level/level_design.h"
#include "platform/qt/windows/qt_twips.h"
#include "platform/qt/windows/qt_window_placement.h"
#include "tests/qt/qt_test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nubario::testing {
namespace {

using platform::pixelEdge;
using platform::pixelRect;
using platform::QtWindowWidget;

// Checks the rule floor(twips / 15 + 0.5): a tie goes towards positive infinity on both sides of
// zero. 7.5 twips is half a pixel and gives 1, while -7.5 gives 0 and -22.5 gives -1; rounding
// away from zero would give -1 and -2.
TEST(PixelEdges, RoundHalfUpSoWidthsStayPutWhereverAControlMoves)
{
    struct Case {
        double twips;
        int pixels;
    };
    // The last three rows fix what happens outside the useful range: huge values stop at plus or
    // minus 2^24 and a NaN becomes 0. Converting such doubles to int directly would be undefined
    // behaviour.
    const Case cases[] = {
        {0, 0},
        {7, 0},
        {7.5, 1},
        {8, 1},
        {15, 1},
        {2160, 144},
        {5670, 378},
        {-7.5, 0},
        {-8, -1},
        {-20, -1},
        {-22.5, -1},
        {-23, -2},
        {1e300, 1 << 24},
        {-1e300, -(1 << 24)},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(pixelEdge(c.twips), c.pixels);
    }
}

// Both edges of a rectangle 41 whole pixels wide lie at the same fraction of a pixel, so they
// round the same way. At left = 7.5 the edges are 0.5 and 41.5 pixels, which become 1 and 42,
// again 41 apart.
TEST(PixelEdges, ARectangleKeepsItsWidthWhenMovedByAnyAmount)
{
    // 615 twips = 41 px; rounding sizes instead of edges would jitter.
    for (double left = -60; left <= 60; left += 0.5) {
        SCOPED_TRACE(left);
        const QRect rect = pixelRect(left, 0, 615, 495);
        EXPECT_EQ(rect.width(), 41);
        EXPECT_EQ(rect.height(), 33);
        EXPECT_EQ(rect.left(), pixelEdge(left));
    }
}

// Two neighbours share one twip position, which must give the same pixel as a right edge and as a
// left edge. From start 0, the widths 7 and 8 put edges at 0, 7 and 15 twips, so at pixels 0, 0
// and 1: the first rectangle is empty.
TEST(PixelEdges, NeighbouringRectanglesMeetWithoutGapOrOverlap)
{
    // Widths that are no whole number of pixels, laid end to end.
    const int widths[] = {7, 8, 10, 22, 15, 1, 29};
    for (double start : {0.0, 3.0, 7.5, -11.0}) {
        SCOPED_TRACE(start);
        double left = start;
        QRect previous = pixelRect(left, 0, widths[0], 10);
        left += widths[0];
        for (std::size_t i = 1; i < std::size(widths); ++i) {
            const QRect next = pixelRect(left, 0, widths[i], 10);
            // QRect::right() gives the last pixel inside, one less than the edge, so the edge is
            // added up from x and width.
            EXPECT_EQ(previous.x() + previous.width(), next.x()) << "width " << widths[i];
            previous = next;
            left += widths[i];
        }
        // The last rectangle has no neighbour, so its right edge is compared with the running sum:
        // from 0 the widths reach 92 twips, which is pixel 6.
        EXPECT_EQ(previous.x() + previous.width(), pixelEdge(left));
    }
}

class WindowGeometry : public ::testing::Test, protected QtWindowsFixture {
protected:
    // Belongs to the fixture, so it outlives the windows that the test bodies create as locals and
    // that report to it.
    RecordingEvents events;
};

// Level one's client area of 8280 x 5670 twips becomes 552 x 378 pixels. The wait for exposure
// comes before the outer size is compared, because that depends on the platform's frame.
TEST_F(WindowGeometry, ClientAreaIsTheDesignSizeAtFifteenTwipsAPixel)
{
    struct Case {
        level::Level level;
        QSize client;
    };
    const Case cases[] = {
        {level::Level::One, {552, 378}},
        {level::Level::Two, {455, 361}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        const platform::WindowDesign design = level::windowDesign(c.level);
        auto window = windows.createQtWindow(design, events);
        window->show();
        QWidget &widget = window->widget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.windowHandle()));
        EXPECT_EQ(widget.size(), c.client);
        ASSERT_NE(widget.windowHandle(), nullptr);
        EXPECT_EQ(widget.windowHandle()->size(), c.client);

        const platform::TwipSize outer = window->outerSize();
        EXPECT_EQ(outer.width, widget.frameGeometry().width() * 15);
        EXPECT_EQ(outer.height, widget.frameGeometry().height() * 15);
        // The offscreen platform draws a frame, so the outer size is larger.
        EXPECT_GT(outer.width, design.clientSize.width);
        EXPECT_GT(outer.height, design.clientSize.height);
    }
}

// The expected point is the client's corner, not the frame's: half the free space, rounded down
// and never below zero, plus the area's origin and the left and top margins.
TEST(CentredClientPosition, CentresTheOuterWindowInItsAreaAndKeepsItsCornerInside)
{
    struct Case {
        const char *what;
        QRect area;
        QSize client;
        QMargins frame;
        QPoint expected;
    };
    // QMargins takes left, top, right, bottom: this frame adds 2 pixels to the width and 25 to the
    // height.
    const QMargins openbox(1, 20, 1, 5);
    // First row: the outer size is 554 x 403, so x = (1280 - 554) / 2 + 1 = 364 and y = 310 + 20 =
    // 330. In the row two pixels too wide, half of -2 would put the frame at 9, outside an area
    // that begins at 10; held at zero, it gives 10 + 1 = 11.
    const Case cases[] = {
        {"at the origin", {0, 0, 1280, 1024}, {552, 378}, openbox, {364, 330}},
        {"the primary at the right of another",
         {1024, 0, 1280, 1024},
         {552, 378},
         openbox,
         {1388, 330}},
        {"below a panel", {0, 26, 1280, 998}, {552, 378}, openbox, {364, 343}},
        {"frameless", {0, 0, 1280, 1024}, {552, 378}, {}, {364, 323}},
        {"exactly as large as the area", {10, 20, 554, 403}, {552, 378}, openbox, {11, 40}},
        {"two pixels wider than the area", {10, 20, 552, 1024}, {552, 378}, openbox, {11, 350}},
        {"taller than the area", {0, 0, 1280, 341}, {552, 378}, openbox, {364, 20}},
        {"larger on both axes, off the origin",
         {1024, 0, 426, 341},
         {552, 378},
         openbox,
         {1025, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::centredClientPosition(c.area, c.client, c.frame), c.expected);
    }
}

TEST_F(WindowGeometry, ALevelWindowIsCentredOnTheScreenFrameIncluded)
{
    auto window = windows.createQtWindow(level::windowDesign(level::Level::One), events);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->widget().windowHandle()));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred again once the platform has told the real frame.
    processUntil([&] {
        return std::abs(window->widget().frameGeometry().center().y() - area.center().y()) <= 1;
    });
    const QRect frame = window->widget().frameGeometry();
    // One pixel of tolerance, since an odd amount of free space cannot be halved evenly.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
    // A maximised window would be centred too, so the state is checked apart from the position.
    EXPECT_TRUE(window->widget().isVisible());
    EXPECT_FALSE(window->widget().isMaximized());
    EXPECT_FALSE(window->widget().isMinimized());
}

TEST_F(WindowGeometry, TheCreditsScreenIsFramelessFullScreenWithoutATaskBarButton)
{
    auto window = windows.createQtWindow(app::creditsDesign(), events);
    window->show();
    QWidget &widget = window->widget();
    // Compared with geometry(), not availableGeometry(): the credits cover the space of panels
    // too.
    EXPECT_EQ(widget.geometry(), QGuiApplication::primaryScreen()->geometry());
    // Full screen, so window managers and compositors put it over their panels.
    EXPECT_TRUE(widget.isFullScreen());
    EXPECT_TRUE(widget.windowHandle()->windowStates().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(widget.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A utility window: task bars list none.
    EXPECT_EQ(widget.windowType(), Qt::Tool);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral(" "));
    // The controls stay at their design places in the top-left corner.
    EXPECT_EQ(window->widget().label(app::kLabel2).geometry(), QRect(8, 88, 353, 25));
}

TEST_F(WindowGeometry, UntilTheRealFrameIsKnownTheOuterSizeCountsTheDesignsFrame)
{
    // 60 twips at the sides and bottom, 345 at the top.
    auto window = windows.createQtWindow(level::windowDesign(level::Level::One), events);
    // The sides add 60 + 60 = 120 and top and bottom 345 + 60 = 405, giving 8400 x 6075 twips. The
    // window is never shown, so no real frame can have replaced the design's.
    EXPECT_EQ(window->outerSize(), (platform::TwipSize{8280 + 120, 5670 + 405}));
    auto credits = windows.createQtWindow(app::creditsDesign(), events);
    const QSize client = credits->widget().size();
    EXPECT_EQ(credits->outerSize(), (platform::TwipSize{client.width() * 15, client.height() * 15}))
        << "a frameless window has no frame to count";
}

// An event filter on the QWindow notes the size limits at the first exposure, because they are
// lifted later. The test then follows three stages: fixed at the map, still fixed 0.2 s on, and
// free within another 3 s, with the size unchanged.
TEST_F(WindowGeometry, ALevelWindowAsksForItsFixedSizeAtMapAndIsResizableOnceShown)
{
    // What the window asked for when it first came on screen.
    class AtFirstExpose final : public QObject {
    public:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *window = static_cast<QWindow *>(watched);
            // Expose events also come when a window is hidden, hence isExposed(); seen keeps a
            // later exposure from overwriting the first values.
            if (event->type() == QEvent::Expose && window->isExposed() && !seen) {
                seen = true;
                minimum = window->minimumSize();
                maximum = window->maximumSize();
            }
            return false;
        }
        bool seen = false;
        QSize minimum;
        QSize maximum;
    };
    auto window = windows.createQtWindow(level::windowDesign(level::Level::One), events);
    QWidget &widget = window->widget();
    // winId() makes the native window now. Without it windowHandle() would be null before show(),
    // and a filter installed after show() could miss the first exposure.
    widget.winId();
    AtFirstExpose first;
    widget.windowHandle()->installEventFilter(&first);
    window->show();
    ASSERT_TRUE(processUntil([&] { return first.seen; }));
    EXPECT_EQ(first.minimum, QSize(552, 378));
    EXPECT_EQ(first.maximum, QSize(552, 378));
    // Held a while after the map for window managers that read it late
    // (sway under XWayland did, 20 ms after the window appeared).
    processUntil([] { return false; }, 0.2);
    EXPECT_EQ(widget.windowHandle()->minimumSize(), QSize(552, 378)) << "0.2 s after the map";
    EXPECT_EQ(widget.windowHandle()->maximumSize(), QSize(552, 378)) << "0.2 s after the map";
    EXPECT_TRUE(processUntil([&] { return widget.maximumSize() != QSize(552, 378); }, 3.0));
    // Zero and QWIDGETSIZE_MAX are Qt's defaults, meaning no limit.
    EXPECT_EQ(widget.minimumSize(), QSize(0, 0));
    EXPECT_EQ(widget.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(widget.size(), QSize(552, 378));
}

TEST_F(WindowGeometry, ALevelWindowHasACaptionAFrameAndATaskBarButton)
{
    auto window = windows.createQtWindow(level::windowDesign(level::Level::Two), events);
    QWidget &widget = window->widget();
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Nivel 2"));
    EXPECT_EQ(widget.windowType(), Qt::Window);
    EXPECT_FALSE(widget.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(widget.isVisible()) << "created windows wait for show()";
}

// The twips written are kept apart from the pixels drawn. Left -20 is drawn at pixel -1, yet must
// read back as -20, not -15. Left 7.5 gives edges at 0.5 and 49.5 pixels, so 1 and 50: the width
// stays 49.
TEST_F(WindowGeometry, ImagesReadBackTheirPositionExactlyAndSitAtRoundedEdges)
{
    struct Case {
        double left;
        double top;
        QRect pixels; // of globo1, 735 x 495 twips
    };
    // Some places lie wholly outside the 552 x 378 client area, such as left pixel 560 or top
    // pixel 378; they are not clamped.
    const Case cases[] = {
        {2160.0, 3600.0, {144, 240, 49, 33}},
        {-20.0, 5670.0, {-1, 378, 49, 33}},
        {8400.0, -495.0, {560, -33, 49, 33}},
        {7.5, 2167.5, {1, 145, 49, 33}},
    };
    auto window = windows.createQtWindow(level::windowDesign(level::Level::One), events);
    platform::ImageControl &globo1 = window->image(level::kGlobo1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        globo1.setLeft(c.left);
        globo1.setTop(c.top);
        EXPECT_EQ(globo1.left(), c.left);
        EXPECT_EQ(globo1.top(), c.top);
        EXPECT_EQ(window->widget().image(level::kGlobo1).geometry(), c.pixels);
    }
}

TEST_F(WindowGeometry, ControlsStartAtTheirDesignRectangles)
{
    auto window = windows.createQtWindow(level::windowDesign(level::Level::Two), events);
    QtWindowWidget &widget = window->widget();
    EXPECT_EQ(widget.image(level::kGlobo1).geometry(), QRect(144, 240, 49, 33));
    EXPECT_EQ(widget.image(level::kGlobo2).geometry(), QRect(344, 200, 41, 33));
    EXPECT_EQ(widget.image(level::kGlobo3).geometry(), QRect(8, 152, 41, 33));
    EXPECT_EQ(widget.label(level::kPuntaje).geometry(), QRect(0, 320, 81, 33));
    EXPECT_EQ(widget.label(level::kVidas).geometry(), QRect(368, 320, 81, 33));
    // The same balloon in twips: 344 x 15 = 5160 and 200 x 15 = 3000.
    EXPECT_EQ(window->image(level::kGlobo2).left(), 5160.0);
    EXPECT_EQ(window->image(level::kGlobo2).top(), 3000.0);
}

} // namespace
} // namespace nubario::testing
