// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// What the platform reads from the X server itself: which window a button
// press names, in the core and the XInput 2 form; the frame a window
// manager says it draws; where a window is when a window manager's event
// says otherwise; and a real press on a window a box blocks, which
// brings the box back in front.
#include "platform/qt/boxes/qt_box_in_front.h"
#include "platform/qt/desktop/qt_x11.h"
#include "tests/qt/qt_test_support.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// A second client on the program's X server, as a window manager is.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {}

    xcb_connection_t *connection() const { return connection_.get(); }

    xcb_atom_t atom(const char *name) const
    {
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection(),
                                  xcb_intern_atom(connection(), 0,
                                                  static_cast<std::uint16_t>(std::strlen(name)),
                                                  name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    void writeCardinals(xcb_window_t window, const char *name,
                        const std::vector<std::uint32_t> &values) const
    {
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, atom(name),
                            XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(values.size()),
                            values.data());
        xcb_flush(connection());
    }

    // Returns once the server has handled every request sent before.
    void sync() const
    {
        std::free(
            xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    }

    void remove(xcb_window_t window, const char *name) const
    {
        xcb_delete_property(connection(), window, atom(name));
        xcb_flush(connection());
    }

    void lower(xcb_window_t window) const
    {
        const std::uint32_t below = XCB_STACK_MODE_BELOW;
        xcb_configure_window(connection(), window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
        xcb_flush(connection());
    }

    // The root's children, bottom first.
    std::vector<xcb_window_t> stacking() const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
        const Owned<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), root), nullptr),
            &std::free);
        if (!reply) {
            return {};
        }
        const xcb_window_t *children = xcb_query_tree_children(reply.get());
        return {children, children + xcb_query_tree_children_length(reply.get())};
    }

    // Whether `upper` is stacked above `lower`.
    bool above(xcb_window_t upper, xcb_window_t lower) const
    {
        const std::vector<xcb_window_t> order = stacking();
        const auto upperAt = std::find(order.begin(), order.end(), upper);
        const auto lowerAt = std::find(order.begin(), order.end(), lower);
        return upperAt != order.end() && lowerAt != order.end() && upperAt > lowerAt;
    }

    // A ConfigureNotify as a window manager sends one to its client.
    void sendConfigureNotify(xcb_window_t window, const QRect &geometry) const
    {
        xcb_configure_notify_event_t event{};
        event.response_type = XCB_CONFIGURE_NOTIFY;
        event.event = window;
        event.window = window;
        event.x = static_cast<std::int16_t>(geometry.x());
        event.y = static_cast<std::int16_t>(geometry.y());
        event.width = static_cast<std::uint16_t>(geometry.width());
        event.height = static_cast<std::uint16_t>(geometry.height());
        std::array<char, 32> bytes{};
        std::memcpy(bytes.data(), &event, sizeof event);
        xcb_send_event(connection(), 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes.data());
        xcb_flush(connection());
    }

    std::uint8_t xinputOpcode() const
    {
        constexpr char name[] = "XInputExtension";
        const Owned<xcb_query_extension_reply_t> reply(
            xcb_query_extension_reply(
                connection(), xcb_query_extension(connection(), sizeof name - 1, name), nullptr),
            &std::free);
        return reply && reply->present ? reply->major_opcode : std::uint8_t{0};
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
};

xcb_window_t idOf(const QWindow &window)
{
    return static_cast<xcb_window_t>(window.winId());
}

// ---- The window a press names.

const QByteArray kXcbEvent("xcb_generic_event_t");

// A core event of `type`, on window 222 (root 111, child 333).
std::array<std::uint8_t, 32> coreEvent(std::uint8_t type)
{
    xcb_button_press_event_t event{};
    event.response_type = type;
    event.root = 111;
    event.event = 222;
    event.child = 333;
    std::array<std::uint8_t, 32> bytes{};
    std::memcpy(bytes.data(), &event, sizeof event);
    return bytes;
}

// An XInput 2 device event as it comes on the wire: extension, event type,
// then root 111, event 222 and child 333 after the detail.
std::array<std::uint8_t, 64> deviceEvent(std::uint8_t extension, std::uint16_t eventType)
{
    std::array<std::uint8_t, 64> bytes{};
    bytes[0] = XCB_GE_GENERIC;
    bytes[1] = extension;
    std::memcpy(&bytes[8], &eventType, sizeof eventType);
    const std::uint32_t root = 111;
    const std::uint32_t window = 222;
    const std::uint32_t child = 333;
    std::memcpy(&bytes[20], &root, sizeof root);
    std::memcpy(&bytes[24], &window, sizeof window);
    std::memcpy(&bytes[28], &child, sizeof child);
    return bytes;
}

constexpr std::uint16_t kXIButtonPress = 4;
constexpr std::uint16_t kXIButtonRelease = 5;
constexpr std::uint16_t kXIMotion = 6;
constexpr std::uint8_t kSentByAClient = 0x80;

TEST(X11PressWindow, ACorePressNamesTheEventWindowEvenWhenAClientSentIt)
{
    const auto press = coreEvent(XCB_BUTTON_PRESS);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, press.data()), WId{222});
    const auto sent = coreEvent(XCB_BUTTON_PRESS | kSentByAClient);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, sent.data()), WId{222});
}

TEST(X11PressWindow, AnXInputPressNamesTheEventWindow)
{
    const std::uint8_t opcode = OtherClient().xinputOpcode();
    ASSERT_NE(opcode, 0) << "the X server has no XInput";
    const auto press = deviceEvent(opcode, kXIButtonPress);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, press.data()), WId{222});
}

TEST(X11PressWindow, NothingElseNamesAWindow)
{
    const std::uint8_t opcode = OtherClient().xinputOpcode();
    ASSERT_NE(opcode, 0);
    const auto release = coreEvent(XCB_BUTTON_RELEASE);
    const auto motion = coreEvent(XCB_MOTION_NOTIFY);
    const auto press = coreEvent(XCB_BUTTON_PRESS);
    const auto deviceRelease = deviceEvent(opcode, kXIButtonRelease);
    const auto deviceMotion = deviceEvent(opcode, kXIMotion);
    const auto otherExtension = deviceEvent(static_cast<std::uint8_t>(opcode + 1), kXIButtonPress);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, release.data()), std::nullopt);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, motion.data()), std::nullopt);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, deviceRelease.data()), std::nullopt);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, deviceMotion.data()), std::nullopt);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, otherExtension.data()), std::nullopt);
    EXPECT_EQ(platform::x11ButtonPressWindow("windows_generic_MSG", press.data()), std::nullopt);
    EXPECT_EQ(platform::x11ButtonPressWindow(kXcbEvent, nullptr), std::nullopt);
}

// ---- The frame a window manager says it draws.

struct WatchedWindow {
    WatchedWindow()
    {
        window.create();
        watch.watch(window, [this] { ++changes; });
    }
    QWindow window;
    platform::FrameExtentsWatch watch;
    int changes = 0;
};

TEST(FrameExtentsWatch, ReadsEachSideFromItsPlaceAndFollowsChanges)
{
    const OtherClient manager;
    WatchedWindow watched;
    EXPECT_EQ(watched.watch.extents(), std::nullopt);
    // Left, right, top, bottom.
    manager.writeCardinals(idOf(watched.window), "_NET_FRAME_EXTENTS", {3, 5, 20, 7});
    ASSERT_TRUE(processUntil([&] { return watched.changes == 1; }, 10.0));
    EXPECT_EQ(watched.watch.extents(), QMargins(3, 20, 5, 7));

    // Another property of the window and the frame of another window, then
    // new extents: one change more, the events coming in that order.
    QWindow otherWindow;
    otherWindow.create();
    manager.writeCardinals(idOf(watched.window), "_NUBARIO_TEST_OTHER", {1, 2, 3, 4});
    manager.writeCardinals(idOf(otherWindow), "_NET_FRAME_EXTENTS", {9, 9, 9, 9});
    manager.writeCardinals(idOf(watched.window), "_NET_FRAME_EXTENTS", {1, 2, 30, 4});
    ASSERT_TRUE(processUntil([&] { return watched.changes >= 2; }, 10.0));
    EXPECT_EQ(watched.changes, 2);
    EXPECT_EQ(watched.watch.extents(), QMargins(1, 30, 2, 4));

    // Taken away, and then written short of four sides: no frame known.
    manager.remove(idOf(watched.window), "_NET_FRAME_EXTENTS");
    ASSERT_TRUE(processUntil([&] { return watched.changes == 3; }, 10.0));
    EXPECT_EQ(watched.watch.extents(), std::nullopt);
    manager.writeCardinals(idOf(watched.window), "_NET_FRAME_EXTENTS", {1, 2, 3});
    ASSERT_TRUE(processUntil([&] { return watched.changes == 4; }, 10.0));
    EXPECT_EQ(watched.watch.extents(), std::nullopt);
}

TEST(FrameExtentsWatch, ReadsWhatIsSetAlreadyWhenItStarts)
{
    const OtherClient manager;
    QWindow window;
    window.create();
    manager.writeCardinals(idOf(window), "_NET_FRAME_EXTENTS", {4, 6, 24, 8});
    manager.sync();
    platform::FrameExtentsWatch watch;
    watch.watch(window, [] {});
    EXPECT_EQ(watch.extents(), QMargins(4, 24, 6, 8));
}

// ---- Where a window is, when a window manager's event says otherwise.

TEST(WindowPositionCheck, AWindowIsWhereTheServerHasItWhateverAConfigureNotifySentToItSays)
{
    const OtherClient manager;
    QWidget widget;
    widget.setGeometry(300, 200, 247, 72);
    widget.show();
    ASSERT_TRUE(processUntil([&] { return widget.windowHandle()->isExposed(); }, 10.0));
    ASSERT_EQ(widget.geometry().topLeft(), QPoint(300, 200));
    const auto window = static_cast<xcb_window_t>(widget.winId());

    // Unchecked, Qt takes the sent position: the place a screen reader
    // would then report, 19 px below the window.
    manager.sendConfigureNotify(window, QRect(300, 219, 247, 72));
    ASSERT_TRUE(processUntil([&] { return widget.geometry().y() == 219; }, 10.0))
        << "Qt did not take the sent position; the fixture shows nothing";

    const platform::WindowPositionCheck check;
    manager.sendConfigureNotify(window, QRect(320, 240, 247, 72));
    EXPECT_TRUE(processUntil([&] { return widget.geometry().topLeft() == QPoint(300, 200); }, 10.0))
        << "at " << widget.geometry().x() << "," << widget.geometry().y()
        << ", where the server has it at 300,200";
    EXPECT_EQ(widget.geometry().size(), QSize(247, 72));
}

// ---- A real press on a blocked window.

TEST(BoxInFrontOnX11, APressOnTheBlockedWindowRaisesTheBoxAndGivesItTheFocus)
{
    const OtherClient other;
    QWidget owner;
    owner.setGeometry(0, 0, 300, 300);
    owner.show();
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("nubario"),
                                QStringLiteral("Aceptar"), QMessageBox::Ok, &owner);
    box->setWindowModality(Qt::WindowModal);
    box->move(400, 400);
    box->show();
    const platform::QtBoxInFront inFront(*box);
    ASSERT_TRUE(processUntil(
        [&] { return owner.windowHandle()->isExposed() && box->windowHandle()->isExposed(); },
        10.0));
    const xcb_window_t ownerId = idOf(*owner.windowHandle());
    const xcb_window_t boxId = idOf(*box->windowHandle());

    // A window manager's raise of the pressed window, done beforehand.
    other.lower(boxId);
    ASSERT_TRUE(processUntil([&] { return other.above(ownerId, boxId); }, 10.0));
    const QPoint inside = owner.mapToGlobal(QPoint(150, 150));
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(inside.x()),
                       QString::number(inside.y()), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(processUntil([&] { return other.above(boxId, ownerId); }, 10.0))
        << "the box stayed behind the window it blocks";
    EXPECT_TRUE(
        processUntil([&] { return QGuiApplication::focusWindow() == box->windowHandle(); }, 10.0));
}

} // namespace
} // namespace nubario::testing
