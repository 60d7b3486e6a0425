// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_x11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace nubario::platform {

namespace {

// xcb hands out replies to be released with free().
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The values of a 32-bit property of `type`, empty when it is not set.
std::vector<std::uint32_t> property(xcb_connection_t *connection, xcb_window_t window,
                                    xcb_atom_t name, xcb_atom_t type)
{
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) /
                                                           sizeof(std::uint32_t));
}

// Interned at the first use: the name's number never changes while the
// connection lasts, and a tick must not wait for the server.
xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t extents = [] {
        xcb_connection_t *connection = x11Connection();
        return connection ? internAtom(connection, "_NET_FRAME_EXTENTS")
                          : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }();
    return extents;
}

// XI_ButtonPress, and where an XInput 2 device event holds its window
// (after response type, extension, sequence, length, event type, device,
// time, detail and root: XIDeviceEvent's layout on the wire).
constexpr std::uint16_t kXIButtonPress = 4;
constexpr std::size_t kXIEventWindowOffset = 24;

// The major opcode of the XInput extension on Qt's connection; 0 off X11.
std::uint8_t xinputOpcode()
{
    static const std::uint8_t opcode = [] {
        xcb_connection_t *connection = x11Connection();
        if (!connection) {
            return std::uint8_t{0};
        }
        constexpr char name[] = "XInputExtension";
        const auto reply = owned(xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr));
        return reply && reply->present ? reply->major_opcode : std::uint8_t{0};
    }();
    return opcode;
}

} // namespace

void askToSkipTaskBar(const QWindow &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    std::vector<std::uint32_t> states = property(connection, id, state, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), skip) != states.end()) {
        return;
    }
    states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

bool moveClientWindow(const QWindow &window, QPoint native)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.handle()) {
        return false;
    }
    const std::uint32_t position[] = {static_cast<std::uint32_t>(native.x()),
                                      static_cast<std::uint32_t>(native.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
    return true;
}

void sendQueuedX11Requests()
{
    if (xcb_connection_t *connection = x11Connection()) {
        xcb_flush(connection);
    }
}

void chooseX11ImageTransport()
{
    constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
    if (qEnvironmentVariableIsSet(kNoSharedMemory)) {
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11Only = platform.startsWith("xcb") ||
                         (platform.isEmpty() && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    // XWayland, which Qt falls back to without its Wayland plugin, always
    // offers 24 bits.
    if (x11Only && qEnvironmentVariableIsSet("DISPLAY")) {
        int screenNumber = 0;
        xcb_connection_t *probe = xcb_connect(nullptr, &screenNumber);
        std::uint8_t depth = 0;
        if (xcb_connection_has_error(probe) == 0) {
            xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(probe));
            for (int index = 0; screens.rem > 0 && index < screenNumber; ++index) {
                xcb_screen_next(&screens);
            }
            depth = screens.rem > 0 ? screens.data->root_depth : 0;
        }
        xcb_disconnect(probe);
        if (depth != 0 && depth != 24 && depth != 32) {
            return;
        }
    }
    qputenv(kNoSharedMemory, "1");
}

void askFullScreenAgain(const QWindow &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection) {
        return;
    }
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t fullScreen = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    if (state == XCB_ATOM_NONE || fullScreen == XCB_ATOM_NONE) {
        return;
    }
    // _NET_WM_STATE_ADD, the state, no second state, and a request from a
    // normal application.
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = state;
    message.data.data32[0] = kAdd;
    message.data.data32[1] = fullScreen;
    message.data.data32[2] = 0;
    message.data.data32[3] = kFromApplication;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

FrameExtentsWatch::~FrameExtentsWatch()
{
    if (window_ != 0 && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void FrameExtentsWatch::watch(const QWindow &window, std::function<void()> changed)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.handle() || window_ != 0) {
        return;
    }
    window_ = static_cast<xcb_window_t>(window.winId());
    changed_ = std::move(changed);
    // Qt asks for the property changes of its top-level windows.
    QCoreApplication::instance()->installNativeEventFilter(this);
    read();
}

void FrameExtentsWatch::read()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || frameExtentsAtom() == XCB_ATOM_NONE) {
        return;
    }
    const std::vector<std::uint32_t> ltrb =
        property(connection, window_, frameExtentsAtom(), XCB_ATOM_CARDINAL);
    if (ltrb.size() != 4) {
        extents_.reset();
        return;
    }
    // Left, right, top, bottom.
    extents_ = QMargins(static_cast<int>(ltrb[0]), static_cast<int>(ltrb[2]),
                        static_cast<int>(ltrb[1]), static_cast<int>(ltrb[3]));
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    if (notify->window != window_ || notify->atom != frameExtentsAtom()) {
        return false;
    }
    read();
    if (changed_) {
        changed_();
    }
    // Qt reads the same notification for its own frame margins.
    return false;
}

WindowPositionCheck::WindowPositionCheck()
{
    if (x11Connection() && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
}

WindowPositionCheck::~WindowPositionCheck()
{
    if (installed_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool WindowPositionCheck::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    constexpr std::uint8_t kSentByAClient = 0x80;
    if (eventType != "xcb_generic_event_t" || !message) {
        return false;
    }
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & ~kSentByAClient) == XCB_CONFIGURE_NOTIFY) {
        // Qt takes the position of a sent ConfigureNotify as it stands and
        // asks the server for that of one the server made; so it is handed
        // every one as the server's.
        event->response_type = XCB_CONFIGURE_NOTIFY;
    }
    return false;
}

std::optional<WId> x11ButtonPressWindow(const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t" || !message) {
        return std::nullopt;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit tells an event another client sent.
    const int type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
        return static_cast<WId>(static_cast<const xcb_button_press_event_t *>(message)->event);
    }
    // Qt takes the pointer through XInput 2, whose device events carry
    // their window where the core event does.
    const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
    if (type != XCB_GE_GENERIC || generic->event_type != kXIButtonPress ||
        generic->extension != xinputOpcode()) {
        return std::nullopt;
    }
    std::uint32_t window = 0;
    std::memcpy(&window, static_cast<const char *>(message) + kXIEventWindowOffset, sizeof window);
    return static_cast<WId>(window);
}

} // namespace nubario::platform
