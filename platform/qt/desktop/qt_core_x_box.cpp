// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_core_x_box.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace nubario::platform {

namespace {

// The core font every X server has built in, 6 x 13 pixels.
constexpr char kFont[] = "fixed";
constexpr std::size_t kCharWidth = 6;
// Baseline step between lines: the 13 pixels of a glyph plus 2 of spacing.
constexpr std::size_t kLineHeight = 15;
constexpr std::size_t kMargin = 16;

struct ConnectionDeleter {
    // Runs on each return path, a failed connect included: xcb_connect never gives null, and even
    // a connection in error has to be disconnected.
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionDeleter>;

// Waits for the server's answer, creating the atom if it does not exist yet. Without a reply the
// result is XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void setString(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
               const std::string &text)
{
    // Format 8 makes the length a count of bytes, so no terminator is sent.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8,
                        std::uint32_t(text.size()), text.data());
}

} // namespace

void showCoreXBox(const std::string &display, const std::string &title,
                  const std::vector<std::string> &lines)
{
    const Connection connection(xcb_connect(display.c_str(), nullptr));
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c) != 0) {
        return;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_font_t font = xcb_generate_id(c);
    const char *fontName = kFont;
    // The checked request waits for the server's verdict, so a missing font ends the call before
    // any window exists.
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> fontError(
        xcb_request_check(
            c, xcb_open_font_checked(c, font, std::uint16_t(std::strlen(fontName)), fontName)),
        &std::free);
    if (fontError) {
        return;
    }

    std::size_t widest = 0;
    for (const std::string &line : lines) {
        // Bytes equal characters here because the text is Latin-1.
        widest = std::max(widest, line.size());
    }
    // A longest line of 50 characters gives 2 * 16 + 50 * 6 = 332 pixels, cut to the screen's
    // width if that is smaller.
    const auto width = std::uint16_t(
        std::min<std::size_t>(screen->width_in_pixels, 2 * kMargin + widest * kCharWidth));
    // Five lines give 2 * 16 + 5 * 15 = 107 pixels.
    const auto height = std::uint16_t(2 * kMargin + lines.size() * kLineHeight);
    const xcb_window_t window = xcb_generate_id(c);
    // The values must follow the order of the mask's bits, lowest first: background pixel, then
    // event mask. Client messages arrive without being selected.
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE |
                                                             XCB_EVENT_MASK_KEY_PRESS |
                                                             XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root,
                      std::int16_t((screen->width_in_pixels - width) / 2),
                      std::int16_t((screen->height_in_pixels - height) / 2), width, height, 1,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    setString(c, window, XCB_ATOM_WM_NAME, title);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    // Announces that a close request should come as a client message, which the loop below can
    // answer. Set before mapping, so that a window manager finds it when the window appears.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // Again in bit order: foreground, background, font.
    const std::uint32_t gcValues[] = {screen->black_pixel, screen->white_pixel, font};
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gcValues);
    xcb_map_window(c, window);
    // Requests are buffered; without this the wait below could block with the window never shown.
    xcb_flush(c);

    bool open = true;
    while (open) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(c),
                                                                         &std::free);
        // Null means the connection broke, so no further event can come.
        if (!event) {
            break;
        }
        // The top bit marks events sent by another client, as a window manager's close message is;
        // masking it lets them match their case.
        switch (event->response_type & 0x7f) {
        case XCB_EXPOSE:
            // The server keeps no copy of the contents, so each exposure redraws all lines. Image
            // text fills its own background, so drawing over old text is harmless.
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string &line = lines[i];
                // The request's length field is one byte, hence the cut at 255. The y given is the
                // baseline: 16 + 15 - 3 = 28 for the first line, 43 for the second.
                xcb_image_text_8(c, std::uint8_t(std::min<std::size_t>(line.size(), 255)), window,
                                 gc, std::int16_t(kMargin),
                                 std::int16_t(kMargin + (i + 1) * kLineHeight - 3), line.data());
            }
            xcb_flush(c);
            break;
        case XCB_KEY_PRESS:
        case XCB_BUTTON_PRESS:
            open = false;
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
            // Other client messages leave the box open.
            open = !(message->type == protocols && message->data.data32[0] == deleteWindow);
            break;
        }
        default:
            break;
        }
    }
    xcb_free_gc(c, gc);
    xcb_close_font(c, font);
    xcb_destroy_window(c, window);
    xcb_flush(c);
}

} // namespace nubario::platform
