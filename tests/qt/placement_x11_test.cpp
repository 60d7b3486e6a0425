// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// A level window on an X server whose window manager (a second client
// here) reports a frame unlike on every side: the window is centred again
// with that frame, each side in its place, and its outer size counts it; a
// move of the player's with the same frame is left alone. Where no frame is
// told, the fixed size let go at its limit reaches the server by itself.
#include "level/level_design.h"
#include "platform/geometry.h"
#include "platform/qt/desktop/qt_workarounds.h"
#include "tests/qt/qt_test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

void writeFrameExtents(xcb_window_t window, const QMargins &frame)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    constexpr char name[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection.get(),
                              xcb_intern_atom(connection.get(), 0, sizeof name - 1, name), nullptr),
        &std::free);
    ASSERT_TRUE(atom);
    // Left, right, top, bottom.
    const std::uint32_t extents[] = {
        static_cast<std::uint32_t>(frame.left()), static_cast<std::uint32_t>(frame.right()),
        static_cast<std::uint32_t>(frame.top()), static_cast<std::uint32_t>(frame.bottom())};
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, window, atom->atom,
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));
}

// Whether the server holds the window at one size (min = max), read on a
// connection of its own, so nothing of the game's is sent by the reading.
bool sizeFixedOnServer(xcb_window_t window)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), 0, window,
                                                XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0,
                                                18),
                               nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 9 * 4) {
        return false;
    }
    // ICCCM's WM_SIZE_HINTS: flags, x, y, width, height, min w/h, max w/h.
    std::uint32_t hints[9];
    std::memcpy(hints, xcb_get_property_value(reply.get()), sizeof hints);
    constexpr std::uint32_t kMinSize = 16;
    constexpr std::uint32_t kMaxSize = 32;
    return (hints[0] & kMinSize) && (hints[0] & kMaxSize) && hints[5] == hints[7] &&
           hints[6] == hints[8];
}

// Where the client goes when the outer window is centred on `area`.
QPoint centredClient(const QRect &area, const QSize &client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    return {area.x() + (area.width() - outer.width()) / 2 + frame.left(),
            area.y() + (area.height() - outer.height()) / 2 + frame.top()};
}

// Level 1 shown and on screen, on an X server with no window manager.
class PlacementOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        level1 = fixture.windows.createQtWindow(level::windowDesign(level::Level::One), events);
        level1->show();
        ASSERT_TRUE(processUntil([&] { return widget().windowHandle()->isExposed(); }, 10.0));
    }

    QWidget &widget() { return level1->widget(); }

    QtWindowsFixture fixture;
    RecordingEvents events;
    std::unique_ptr<platform::QtWindow> level1;
};

TEST_F(PlacementOnX11, ALevelWindowIsCentredAgainWithTheFrameTheWindowManagerReports)
{
    QWidget &widget = this->widget();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize client = widget.size();

    const QMargins frame(7, 31, 9, 5);
    writeFrameExtents(static_cast<xcb_window_t>(widget.winId()), frame);
    const QPoint expected = centredClient(area, client, frame);
    EXPECT_TRUE(processUntil([&] { return widget.geometry().topLeft() == expected; }, 10.0))
        << "at " << widget.geometry().x() << "," << widget.geometry().y() << ", not "
        << expected.x() << "," << expected.y();
    EXPECT_EQ(widget.size(), client);
    const platform::TwipSize outer = level1->outerSize();
    EXPECT_EQ(outer.width, (client.width() + 7 + 9) * platform::kTwipsPerPixel);
    EXPECT_EQ(outer.height, (client.height() + 31 + 5) * platform::kTwipsPerPixel);

    // A second frame, as openbox draws once the window may be resized.
    const QMargins thinner(2, 20, 3, 2);
    writeFrameExtents(static_cast<xcb_window_t>(widget.winId()), thinner);
    const QPoint again = centredClient(area, client, thinner);
    EXPECT_TRUE(processUntil([&] { return widget.geometry().topLeft() == again; }, 10.0))
        << "at " << widget.geometry().x() << "," << widget.geometry().y() << ", not " << again.x()
        << "," << again.y();

    // Moved by the player with the frame unchanged, once the window
    // manager's answers to the map are over (a move in the first second is
    // taken for one, and asked again once): it stays where it is put.
    processUntil([] { return false; }, 1.5);
    widget.move(100, 80);
    processUntil([] { return false; }, 0.5);
    EXPECT_EQ(widget.geometry().topLeft(), QPoint(100, 80));
}

TEST_F(PlacementOnX11, TheSizeLetGoAtTheHoldLimitReachesTheServerWithNothingElseToSend)
{
    // No window manager here tells a frame, so the size is held until the
    // limit, and the window paints nothing meanwhile: as when a box waits
    // for the player over level 1.
    QWidget &widget = this->widget();
    const auto window = static_cast<xcb_window_t>(widget.winId());
    ASSERT_TRUE(processUntil([&] { return sizeFixedOnServer(window); }, 2.0));

    using Seconds = std::chrono::duration<double>;
    const double limit = Seconds(platform::workaround::sizeHoldLimit).count();
    EXPECT_TRUE(processUntil([&] { return !sizeFixedOnServer(window); }, limit + 2.0))
        << "the server still holds the window at one size " << limit + 2.0 << " s after show()";
}

} // namespace
} // namespace nubario::testing
