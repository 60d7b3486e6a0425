// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The credits screen on an X server: a window manager that rewrites the
// window's _NET_WM_STATE without full screen right after the map is asked
// again, the way EWMH has a client ask for a mapped window.
#include "app/credits_design.h"
#include "tests/qt/qt_test_support.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

// A second client on the program's X server, as a window manager is: it
// writes the window's state and sees the messages sent to the root.
class WindowManagerConnection {
public:
    WindowManagerConnection() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &mask);
        state_ = atom("_NET_WM_STATE");
        fullScreen_ = atom("_NET_WM_STATE_FULLSCREEN");
    }

    xcb_atom_t fullScreen() const { return fullScreen_; }

    void writeState(xcb_window_t window, const std::vector<xcb_atom_t> &states)
    {
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, window, state_, XCB_ATOM_ATOM,
                            32, static_cast<std::uint32_t>(states.size()), states.data());
        xcb_flush(connection_.get());
    }

    // The _NET_WM_STATE messages sent to the root since the last call.
    std::vector<xcb_client_message_event_t> stateMessages()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_.get())) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                xcb_client_message_event_t message;
                std::memcpy(&message, event, sizeof message);
                if (message.type == state_) {
                    messages_.push_back(message);
                }
            }
        }
        return std::exchange(messages_, {});
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_.get(),
                                  xcb_intern_atom(connection_.get(), 0,
                                                  static_cast<std::uint16_t>(std::strlen(name)),
                                                  name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t state_ = XCB_ATOM_NONE;
    xcb_atom_t fullScreen_ = XCB_ATOM_NONE;
    std::vector<xcb_client_message_event_t> messages_;
};

TEST(FullScreenOnX11, ACreditsScreenWhoseFullScreenIsDroppedAtMapAsksForItAgainTwiceAtMost)
{
    WindowManagerConnection manager;
    QtWindowsFixture fixture;
    RecordingEvents events;
    auto credits = fixture.windows.createQtWindow(app::creditsDesign(), events);
    credits->show();
    QWindow *window = credits->widget().windowHandle();
    ASSERT_TRUE(processUntil([&] { return window->isExposed(); }, 5.0));
    const auto id = static_cast<xcb_window_t>(window->winId());
    ASSERT_TRUE(manager.stateMessages().empty()) << "asked while its full screen stood";

    // Each round the window manager grants full screen, then rewrites the
    // state without it, as sway's X window manager did under load.
    std::vector<std::size_t> asked;
    for (int round = 0; round < 3; ++round) {
        manager.writeState(id, {manager.fullScreen()});
        ASSERT_TRUE(processUntil(
            [&] { return window->windowStates().testFlag(Qt::WindowFullScreen); }, 5.0));
        manager.writeState(id, {});
        ASSERT_TRUE(processUntil(
            [&] { return !window->windowStates().testFlag(Qt::WindowFullScreen); }, 5.0));
        std::vector<xcb_client_message_event_t> messages;
        processUntil(
            [&] {
                auto more = manager.stateMessages();
                messages.insert(messages.end(), more.begin(), more.end());
                return !messages.empty();
            },
            round < 2 ? 5.0 : 0.5);
        for (const auto &message : messages) {
            EXPECT_EQ(message.window, id);
            EXPECT_EQ(message.format, 32);
            // Add, full screen, no second state, from an application.
            EXPECT_EQ(message.data.data32[0], 1u);
            EXPECT_EQ(message.data.data32[1], manager.fullScreen());
            EXPECT_EQ(message.data.data32[2], 0u);
            EXPECT_EQ(message.data.data32[3], 1u);
        }
        asked.push_back(messages.size());
    }
    EXPECT_EQ(asked, (std::vector<std::size_t>{1, 1, 0}))
        << "one ask a drop, and no third: a window manager that refuses full screen is not "
           "asked for ever";
}

} // namespace
} // namespace nubario::testing
