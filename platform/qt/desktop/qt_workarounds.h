// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The index of what the Qt platform does because a desktop, a compositor, a
// window manager or Qt 6.4 itself does not do what the game needs: one row
// per mechanism, and its timing constants, which the code uses from here.
// Each workaround in the code names its row ("workaround: <row>, see
// qt_workarounds.h"). Desktops are the black-box desktops of
// tests/blackbox (openbox, mutter-x11, kwin-x11, mutter-wayland,
// kwin-wayland, sway, sway-xwayland, weston) unless a row names others;
// "case" is a case of tests/blackbox/cases.py, run as
// blackbox.<desktop>.<case>; "unit" is a ctest test of tests/qt. Upstream
// names the fault where it is known; "not known" where no report was found.
//
// fixed size at map
//   Symptom:  a tiling compositor or window manager tiles the level window,
//             stretched over its half of the screen, unless the size it sees
//             at map is fixed (min = max); sway under XWayland read the hints
//             20 ms after the window appeared.
//   Desktops: sway, sway-xwayland.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::show,
//             releaseSizeOnceAnswered, releaseSize).
//   Case:     level1_floats_at_its_design_size.
//   Upstream: none; sway's rule is to float a window of fixed size
//             (swaywm/sway#4739). Neither xdg-shell nor EWMH has a hint that
//             asks to float.
//   Goes:     the settle, when sway reads the hints at map; the hold, never
//             while tiling desktops have no other hint.
//
// centred on the real frame
//   Symptom:  the level window is not centred (18 px too high on mutter):
//             the frame is not known at show() on X11 and arrives late, and
//             openbox draws another once the window may be resized.
//   Desktops: openbox, mutter-x11, kwin-x11, xfwm4; not on Wayland, where
//             the compositor places windows.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::centre,
//             followFrame).
//   Case:     level1_is_centred_with_its_frame,
//             level1_is_centred_on_the_primary_monitor_not_the_one_at_the_origin,
//             level1_is_centred_on_the_work_area_a_panel_leaves; unit
//             PlacementOnX11.ALevelWindowIsCentredAgainWithTheFrameTheWindowManagerReports.
//   Upstream: none; X11 window managers answer a map asynchronously.
//   Goes:     never on X11 for a client that centres itself.
//
// queued X requests sent
//   Symptom:  level 1 could not be resized on sway under XWayland once a
//             box had come before the fixed size was let go (5 of 8 runs on
//             a loaded machine): the released size hints, set from a timer
//             while the box waited for the player and nothing was painted,
//             stayed in Qt's queue, and the server kept min = max.
//   Desktops: sway-xwayland; every X11 desktop where no frame is told and
//             the hold ends at its limit.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::releaseSize),
//             desktop/qt_x11.h (sendQueuedX11Requests).
//   Case:     level1_keeps_a_resize_made_2_s_after_it_maps; unit
//             PlacementOnX11.TheSizeLetGoAtTheHoldLimitReachesTheServerWithNothingElseToSend.
//   Upstream: Qt: not known.
//   Goes:     when Qt sends its queue before its event loop waits.
//
// window position asked of the server
//   Symptom:  a screen reader or an automation tool pressing a box's
//             "Aceptar" at its accessible place missed it by 19 px on IceWM:
//             IceWM 3.3.1 sends a box a ConfigureNotify that places it 19 px
//             below where it put it, and Qt takes a sent event's position
//             as it stands (it asks the server only for the server's own).
//   Desktops: icewm.
//   Code:     qt_platform.h (QtPlatform), desktop/qt_x11.h
//             (WindowPositionCheck).
//   Case:     lose_then_no_on_a_desktop_with_a_panel_ends_with_status_0;
//             unit WindowPositionCheck.*.
//   Upstream: IceWM: not known.
//   Goes:     when the window managers' sent positions are the server's.
//
// moved without a size
//   Symptom:  a resize the player made in the first seconds was undone
//             (openbox): Qt's own move of a mapped window re-sends the size
//             it last knew, so the re-centre after the map put the design
//             size back.
//   Desktops: openbox; every X11 window manager that resizes on request.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::moveClientTo),
//             desktop/qt_x11.h (moveClientWindow, a position-only
//             ConfigureWindow).
//   Case:     level1_keeps_a_resize_made_2_s_after_it_maps.
//   Upstream: Qt: not known.
//   Goes:     when Qt's move of a mapped window sends only the position.
//
// asked again where put elsewhere at map
//   Symptom:  the level window opens a title bar too low: Enlightenment 0.25
//             maps a Static-gravity client at the place asked for as if it
//             were the frame's, 90 ms after the map, and honours the same
//             request once the window is mapped. Asked once more, and only
//             where the window manager tells its frame in
//             _NET_FRAME_EXTENTS: sway under XWayland places a floating
//             window itself, and a second ask there, when loaded, left the
//             size fixed for good.
//   Desktops: Enlightenment, by hand, not in the matrix.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::moved,
//             checkPlace).
//   Case:     none on Enlightenment; level1_keeps_a_resize_made_2_s_after_it_maps
//             (sway under XWayland, asked again, kept the size fixed).
//   Upstream: Enlightenment: not known.
//   Goes:     when Enlightenment maps a Static-gravity client where asked.
//
// frame from the window manager
//   Symptom:  Qt's frame stays the bare client while the window manager has
//             framed it (mutter: frameGeometry() equal to the client while
//             frameMargins() already said 0,37,0,0; KWin under XWayland once
//             a transient 1x1 frameGeometry), so the outer size and the
//             centring are wrong.
//   Desktops: mutter-x11, kwin-x11, KWin under XWayland.
//   Code:     desktop/qt_x11.h (FrameExtentsWatch, _NET_FRAME_EXTENTS),
//             windows/qt_frame.h (reportedFrame),
//             windows/qt_window_placement.cpp (QtWindowPlacement::frameReport,
//             which counts a part of a scaled pixel whole).
//   Case:     level1_is_centred_with_its_frame,
//             balloons_come_back_below_the_real_frame,
//             level1_at_scale_3_keeps_its_title_bar_on_a_smaller_screen.
//   Upstream: Qt: not known.
//   Goes:     when QWindow::frameMargins() follows _NET_FRAME_EXTENTS at
//             once on every X11 window manager.
//
// full screen asked again
//   Symptom:  the credits screen is not full screen: sway under XWayland,
//             when loaded, wrote the window's _NET_WM_STATE at map without
//             the full screen Qt had set before it.
//   Desktops: sway-xwayland.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::keepFullScreen),
//             desktop/qt_x11.h (askFullScreenAgain).
//   Case:     credits_then_level1; unit QtFullScreenOnX11.
//   Upstream: sway: not known.
//   Goes:     when sway keeps a _NET_WM_STATE set before the map.
//
// credits over the whole screen
//   Symptom:  without a window manager showFullScreen() resizes nothing;
//             on weston a frameless window of the screen's size stays below
//             its 32 px panel.
//   Desktops: Xvfb without a window manager, weston.
//   Code:     windows/qt_window_placement.cpp (QtWindowPlacement::show, its
//             full-screen branch).
//   Case:     credits_then_level1.
//   Upstream: none; both are as designed.
//   Goes:     never.
//
// off the task bar
//   Symptom:  the credits screen has a task-bar button: Qt::Tool gives the
//             utility window type but no _NET_WM_STATE_SKIP_TASKBAR;
//             mutter, xfwm4 and KDE hide utility windows themselves,
//             openbox and the libwnck task lists (Xfce, MATE, LXDE) do not.
//   Desktops: openbox and the panels above; Wayland has no such hint.
//   Code:     windows/qt_window_widget.cpp (flagsFor,
//             QtWindowWidget::showAsDesigned), desktop/qt_x11.h
//             (askToSkipTaskBar).
//   Case:     credits_then_level1 (its _NET_WM_STATE).
//   Upstream: Qt has no API for it: not known.
//   Goes:     when Qt sets the state for a window flag of its own.
//
// pointer as an ARGB picture
//   Symptom:  a bitmap-and-mask cursor is invisible over the window on
//             Wayland: Qt prints "QWaylandShmBuffer: mmap failed (Invalid
//             argument)" at every pointer entry and attaches no buffer.
//   Desktops: mutter-wayland, kwin-wayland, sway, weston.
//   Code:     windows/qt_cursor.h (scaledCursor).
//   Case:     pointer_over_level1_is_the_bulls_eye.
//   Upstream: Qt: QTBUG-95434 (so named by FreeCAD/FreeCAD#14547, which
//             works round it the same way; also opengribs/XyGrib#275).
//   Goes:     with that fault fixed; the ARGB picture costs nothing
//             elsewhere.
//
// pointer hot spot units
//   Symptom:  the bull's-eye's hot spot is off by the pixel ratio at a
//             scale above 1: xcb hands a pixmap cursor's hot spot to the X
//             server in device pixels, Wayland sends it in surface
//             coordinates.
//   Desktops: every X11 and Wayland desktop at a scale above 1.
//   Code:     windows/qt_cursor.h (hotSpotUnitsOf).
//   Case:     pointer_at_scale_2_is_the_bulls_eye_at_twice_the_pixels,
//             pointer_over_level1_is_the_bulls_eye; unit QtPointerAtScaleTwo.
//   Upstream: Qt: not known.
//   Goes:     when Qt reads the hot spot in one unit on every platform.
//
// box keeps the focus
//   Symptom:  a click on the window a box blocks gives that window the
//             keyboard (and may raise it over its box): keys then reach
//             nothing.
//   Desktops: kwin-x11, kwin-wayland, xfwm4, sway, sway-xwayland,
//             mutter-wayland.
//   Code:     boxes/qt_box_in_front.cpp (holdFocusOff, the focus watch).
//   Case:     box_stays_in_front_after_a_click_on_its_window; unit
//             QtMessageBoxesOnX11.* (MessageBoxOwner).
//   Upstream: not known.
//   Goes:     when those desktops keep the focus on a window's modal box.
//
// press on a blocked window
//   Symptom:  Qt drops a press on a blocked window without a word while the
//             window manager may have raised that window over the box.
//   Desktops: every X11 desktop.
//   Code:     boxes/qt_box_in_front.cpp (nativeEventFilter),
//             desktop/qt_x11.h (x11ButtonPressWindow).
//   Case:     box_stays_in_front_after_a_click_on_its_window.
//   Upstream: not known.
//   Goes:     when Qt tells a blocked press, or the window managers stop
//             raising a window that has a modal box.
//
// box shown anew
//   Symptom:  the box's activation request is refused and it stays behind
//             its window: Qt 6.4 signs a Wayland activation with the serial
//             of the button's release, which mutter refuses; sway only marks
//             the window urgent, on Wayland and X11 alike.
//   Desktops: mutter-wayland, sway, sway-xwayland.
//   Code:     boxes/qt_box_in_front.cpp (mapAgainIfStillBehind).
//   Case:     box_stays_in_front_after_a_click_on_its_window.
//   Upstream: Qt: not known (xdg-activation lets a compositor refuse a
//             token without a recent input serial).
//   Goes:     when Qt signs with the press's serial and sway activates.
//
// box handover
//   Symptom:  between two boxes the keyboard goes to the window under them,
//             and on Wayland Qt asks activation for it (GNOME announces it
//             as "is ready").
//   Desktops: mutter-wayland, GNOME Shell; every Wayland desktop.
//   Code:     boxes/qt_box_handover.h (QtBoxHandover).
//   Case:     box_stays_in_front_after_a_click_on_its_window (no activation
//             for level 1 between the boxes).
//   Upstream: Qt: not known.
//   Goes:     when Qt's Wayland shell stops asking activation at every focus
//             change.
//
// answered box gives up its caption
//   Symptom:  the question after the lose box is shown as "nubario <2>":
//             KWin numbers a window that maps with the caption of another
//             still mapped, for as long as it lives, and the box handover
//             keeps the answered box up. That box is titled " " (Qt titles
//             a window without a title after the program).
//   Desktops: kwin-x11, kwin-wayland.
//   Code:     boxes/qt_box_handover.cpp (QtBoxHandover::keep).
//   Case:     lose_then_no_ends_with_status_0, lose_then_yes_gives_fresh_level1,
//             lose_then_no_under_the_gnome_theme_keeps_si_first (the shown
//             name of the question: _NET_WM_VISIBLE_NAME on X11, KWin's own
//             on Wayland).
//   Upstream: none; KWin tells windows of one caption apart by design.
//   Goes:     with the box handover.
//
// refused activation warning
//   Symptom:  Qt prints "requestActivate() called for QWidgetWindow(...)
//             which has Qt::WindowDoesNotAcceptFocus set" at every box
//             handover: Qt 6.4's xcb plugin relays the focus that leaves an
//             answered box to the window both boxes block
//             (QXcbWindow::relayFocusToModalWindow), which refuses it on
//             purpose (box keeps the focus). The message handler drops that
//             warning for a window an open box holds off the focus; every
//             other message goes on.
//   Desktops: sway-xwayland; any X11 desktop where the focus moves between
//             two boxes.
//   Code:     boxes/qt_box_in_front.cpp (dropRefusedActivations,
//             isRefusedActivationOfAHeldWindow).
//   Case:     lose_then_yes_gives_fresh_level1 (nothing stray printed); unit
//             RefusedActivationWarnings.OnlyTheOneForAWindowAnOpenBoxHoldsOffTheFocusIsDropped.
//   Upstream: Qt: not known.
//   Goes:     when Qt relays the focus to the modal box, not the window it
//             blocks.
//
// box modal as a dialog
//   Symptom:  QMessageBox::setWindowModality(Qt::WindowModal) makes the box
//             a sheet, which Qt's own Wayland decorations leave without a
//             title bar.
//   Desktops: weston (Qt's decorations).
//   Code:     boxes/qt_message_boxes.cpp (QtMessageBoxes::show).
//   Case:     none reads the title bar; unit
//             MessageBoxOwner.ABoxAskedForByAWindowsHandlerIsTransientForAndModalToThatWindow.
//   Upstream: Qt: not known.
//   Goes:     when a sheet is a dialog off macOS.
//
// buttons in added order
//   Symptom:  the play-again question shows "No | Sí": the GNOME and Xfce
//             platform themes lay Yes/No out the other way round.
//   Desktops: any with XDG_CURRENT_DESKTOP=GNOME or XFCE.
//   Code:     boxes/qt_message_boxes.cpp (AddedOrderStyle).
//   Case:     lose_then_no_under_the_gnome_theme_keeps_si_first; unit
//             QtMessageBoxesOnX11.GNOME, .XFCE.
//   Upstream: none; it is those desktops' convention.
//   Goes:     never while "Sí" must come first.
//
// caption kept whole
//   Symptom:  a narrow box cuts its caption "nubario" (weston's title bar,
//             Qt's decorations, keeps 80 px at the right for its buttons).
//   Desktops: weston; any title bar wider than the box's content.
//   Code:     boxes/qt_message_boxes.cpp (keepCaptionWhole).
//   Case:     none; unit
//             MessageBoxes.ABoxIsWideEnoughForItsWholeCaptionBetweenTitleBarButtons.
//   Upstream: none; title bars do not size their windows.
//   Goes:     never.
//
// plain image requests on X11
//   Symptom:  with MIT-SHM Qt's backing store waits for the X server (a
//             GetInputFocus a painted frame) before painting over what it
//             last showed, as every tick does; plain requests cost a tick
//             the same instructions and are never waited for. But on a
//             16-bit X server Qt's plain put-image path reads past its
//             backing image (a heap-buffer-overflow under AddressSanitizer
//             in libQt6XcbQpa, QBackingStore::flush), so QT_XCB_NO_MITSHM=1
//             is set only at depth 24 or 32, and Qt keeps shared memory at
//             other depths; never over a value the player set.
//   Desktops: every X11 desktop and XWayland.
//   Code:     desktop/qt_x11.cpp (chooseX11ImageTransport), called from
//             app/main.cpp before the application object exists.
//   Case:     play_on_a_16_bit_screen_reads_nothing_past_the_window_image;
//             bench/x_requests and bench/instructions_per_tick measure the
//             cost.
//   Upstream: Qt: not known.
//   Goes:     when Qt's shared-memory flush stops waiting for the server;
//             the depth test, when the plain path stays inside its image at
//             16 bits.
//
// own font configuration
//   Symptom:  on a desktop with thousands of fonts (fonts-noto-*), a text
//             Qt cannot draw from the face it asked for makes it search them
//             all: slow text and a larger process.
//   Desktops: any desktop's font set.
//   Code:     desktop/qt_font_config.h (boundFontConfiguration).
//   Case:     none; unit FontConfiguration.*, FontFit.*.
//   Upstream: none; a fallback over every font is fontconfig's design.
//   Goes:     never.
//
// press with a button held
//   Symptom:  Qt hands a press made while another button is held to the
//             widget that took the first press: a right press on one balloon
//             with the left held on another would reach the other.
//   Desktops: every desktop (Qt's implicit grab).
//   Code:     windows/qt_window_widget.cpp (mousePressEvent, controlAt).
//   Case:     right_press_while_left_is_held_pops_the_balloon_under_the_pointer.
//   Upstream: none; Qt's documented behaviour.
//   Goes:     never; the window finds the control under every press itself.

#pragma once

#include <chrono>

namespace nubario::platform::workaround {

// The timing constants, side by side:
//   sizeSettle           500 ms  fixed size at map
//   sizeHoldLimit       5000 ms  fixed size at map
//   frameFollow         5000 ms  centred on the real frame
//   mapAnswer           1000 ms  asked again where put elsewhere at map
//   moveSettle           150 ms  asked again where put elsewhere at map
//   fullScreenAnswer    3000 ms  full screen asked again
//   fullScreenAsks         2     full screen asked again
//   focusSettle         1000 ms  box handover
//   onScreenLimit       2000 ms  box handover
//   activationAnswer     250 ms  box shown anew

// Fixed size at map: how long the fixed size is held once the window
// manager has answered the map, past the 20 ms sway under XWayland was
// seen to take to read the hints.
inline constexpr std::chrono::milliseconds sizeSettle{500};
// Fixed size at map: how long after show() a window manager that never
// tells its frame still gets the fixed size.
inline constexpr std::chrono::milliseconds sizeHoldLimit{5000};
// Centred on the real frame: how long after the size is let go a new frame
// still re-centres the window; later moves are the player's.
inline constexpr std::chrono::milliseconds frameFollow{5000};
// Asked again where put elsewhere at map: how long after the first exposure
// a move the game did not ask for is taken for the window manager's answer
// to the map, not for the player's (Enlightenment 0.25 moved the window by
// its title bar 90 ms after the map).
inline constexpr std::chrono::milliseconds mapAnswer{1000};
// Asked again where put elsewhere at map: how long the window must stay
// where a move put it before its place is judged.
inline constexpr std::chrono::milliseconds moveSettle{150};
// Full screen asked again: for how long after show() a state without full
// screen is answered, and how often, so that a player who leaves full
// screen later is not overruled.
inline constexpr std::chrono::milliseconds fullScreenAnswer{3000};
inline constexpr int fullScreenAsks = 2;
// Box handover: how long the next box may have been on screen without the
// keyboard before the answered one goes all the same (a window manager that
// focuses no new window would keep both up).
inline constexpr std::chrono::milliseconds focusSettle{1000};
// Box handover: how long the next box may take to come on screen at all.
inline constexpr std::chrono::milliseconds onScreenLimit{2000};
// Box shown anew: how long a compositor may take to answer an activation
// request before the box is shown anew.
inline constexpr std::chrono::milliseconds activationAnswer{250};

} // namespace nubario::platform::workaround
