# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Checks of the windows themselves, each read the way its desktop allows:
X properties on X11, the client's protocol log on Wayland, pixels on both.

Lines starting "measured:" are what a run saw, for the desktop table.
"""

import os
import time

from harness import x11
from harness.pixels import Picture
from harness.session import SCREEN_HEIGHT, SCREEN_WIDTH
from harness.waits import ANSWER_SECONDS, CaseFailure, DesktopFailure, expect, wait_for

DIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist")
FULL_SCREEN_STATES = ({"_NET_WM_STATE_FULLSCREEN"},
                      {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})


def credits_fill_the_screen(run, credits, desktop_only):
    """Full screen (or maximised, frameless), and off the task bars where
    the desktop has a way to say so. `desktop_only` is the screen before
    the program started."""
    if run.has("x11"):
        geometry = x11.client_geometry(run.env, credits)
        expect((geometry.x, geometry.y, geometry.width, geometry.height)
               == (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT),
               f"the credits screen covers {geometry}, not the whole "
               f"{SCREEN_WIDTH}x{SCREEN_HEIGHT} screen")

        def states():
            found = set(x11.atoms(run.env, credits, "_NET_WM_STATE"))
            return found if any(s <= found for s in FULL_SCREEN_STATES) else None

        if run.desktop.keeps_client_states:
            found = wait_for(states, ANSWER_SECONDS,
                             "the credits screen to be full screen or maximised")
            print(f"measured: credits: _NET_WM_STATE {sorted(found)}")
            expect("_NET_WM_STATE_SKIP_TASKBAR" in found,
                   f"the credits screen has a task-bar button: _NET_WM_STATE {sorted(found)}")
    else:
        print(f"measured: credits: requested {credits.states or 'no state'}; "
              "Wayland has no task-bar hint")
        expect({"set_fullscreen", "set_maximized"} & set(credits.states),
               f"the credits screen asked for neither full screen nor maximised: "
               f"{credits.states}")
    if run.has("layout"):
        def full_screen():
            node = run.desktop.view(run.program, credits)
            seen["layout"] = node["fullscreen_mode"], node["rect"]
            return node["fullscreen_mode"] == 1 and node["rect"] == {
                "x": 0, "y": 0, "width": SCREEN_WIDTH, "height": SCREEN_HEIGHT}

        seen = {}
        try:
            wait_for(full_screen, ANSWER_SECONDS, "the compositor to show the credits full "
                     "screen")
        except CaseFailure:
            raise CaseFailure(f"the compositor holds the credits as (fullscreen_mode, rect) "
                              f"{seen['layout']}") from None
        print(f"measured: credits: compositor's layout (fullscreen_mode, rect) "
              f"{seen['layout']}")
        if run.has("x11") and not run.desktop.keeps_client_states:
            print(f"measured: credits: _NET_WM_STATE "
                  f"{sorted(x11.atoms(run.env, credits, '_NET_WM_STATE'))}, as the window "
                  "manager wrote it")
    frame = run.desktop.frame(run.program, credits)
    expect(frame in (None, (0, 0, 0, 0)), f"the credits screen has a frame {frame}")
    if run.has("pointer"):
        # Where a compositor draws the pointer into its screenshots, it stays
        # clear of the corners and of the sample of the background.
        run.desktop.move(SCREEN_WIDTH * 2 // 3, SCREEN_HEIGHT // 3)
    seen = {}

    def covered():
        # The compositor draws the full-screen surface a frame or more later.
        picture = Picture.load(run.screenshot("credits.png"))
        seen["background"] = picture.at(SCREEN_WIDTH * 3 // 4, SCREEN_HEIGHT * 3 // 4)
        seen["corners"] = {(x, y): picture.at(x, y) for x in (0, SCREEN_WIDTH - 1)
                           for y in (0, SCREEN_HEIGHT - 1)}
        return all(colour == seen["background"] for colour in seen["corners"].values())

    try:
        # Within the credits' own 10 s.
        wait_for(covered, 8.5, "the credits to cover the screen's corners", interval=0.3)
    except CaseFailure:
        if seen["background"] == desktop_only.at(SCREEN_WIDTH * 3 // 4, SCREEN_HEIGHT * 3 // 4):
            # Nested mutter at a load of 40 was seen to draw nothing of a
            # mapped window for 8 s, then all of it: run once more.
            raise DesktopFailure("the compositor drew nothing over its own background while "
                                 "the credits were up") from None
        raise CaseFailure(f"the screen's corners {seen['corners']} are not all the credits' "
                          f"background {seen['background']}") from None


def app_id_names_the_desktop_entry(run, toplevel):
    """On Wayland the app id is how a compositor finds the window's icon and
    menu entry: it must be the installed desktop entry's name."""
    entries = [name[:-len(".desktop")] for name in os.listdir(DIST) if name.endswith(".desktop")]
    print(f"measured: app id: {toplevel} set_app_id {toplevel.app_id!r}")
    expect([toplevel.app_id] == entries,
           f"{toplevel} has the app id {toplevel.app_id!r}; the desktop entries are {entries}")


def box_is_modal_to(run, level, what):
    """The open box titled "nubario" belongs to the level window."""
    boxes = wait_for(lambda: run.program.windows("^nubario$"), ANSWER_SECONDS,
                     "a window titled exactly 'nubario'")
    if run.has("x11"):
        for box in boxes:
            parent = x11.transient_for(run.env, box)
            states = x11.atoms(run.env, box, "_NET_WM_STATE")
            print(f"measured: box parent: WM_TRANSIENT_FOR {parent and hex(parent)} "
                  f"(level 1 is {hex(level)}), _NET_WM_STATE {states}")
            expect(parent == level, f"{what} is transient for {parent}, not level 1 ({level})")
            if run.desktop.keeps_client_states:
                expect("_NET_WM_STATE_MODAL" in states, f"{what} is not modal: {states}")
    else:
        box = boxes[-1]
        print(f"measured: box parent: {box} set_parent {box.parent} (level 1 is {level})")
        expect(box.parent is level, f"{what} has the parent {box.parent}, not {level}")


def box_is_shown_as_nubario(run, what):
    """The box's title as the desktop shows it is "nubario": KWin numbers a
    window "nubario <2>" while another of that name is mapped. Read on X11
    from the window manager's property, on KWin's Wayland from KWin itself."""
    if not run.has("x11"):
        names = [name for name in run.desktop.shown_names(run.program)
                 if name.startswith("nubario")]
        print(f"measured: shown names of the boxes: {names}")
        expect(names == ["nubario"], f"{what} is shown as {names}, not as one 'nubario'")
        return

    def shown():
        boxes = run.program.windows("^nubario$")
        # Read once the window manager has managed each box.
        if not boxes or any(not x11.managed(run.env, box) for box in boxes):
            return None
        return [x11.visible_name(run.env, box) for box in boxes]

    names = wait_for(shown, ANSWER_SECONDS, f"{what} to be managed")
    print(f"measured: shown names of the boxes named nubario: {names}")
    expect(names == ["nubario"], f"{what} is shown as {names}, not as one 'nubario'")


def bulls_eye(dark, scale):
    """The directions (right, left, down, up) from the hot spot in which no
    dark outer ring shows at the bull's-eye's radius."""
    missing = []
    for name, dx, dy in (("right", 1, 0), ("left", -1, 0), ("down", 0, 1), ("up", 0, -1)):
        radii = range(round(8 * scale), round(14 * scale))
        if not any(dark(dx * r, dy * r) for r in radii):
            missing.append(name)
    return missing
