# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Cases of the level window on each desktop: its pointer, its place, its
outer size, whether a tiling compositor lets it float, and presses made
while another button is held."""

import math
import time

import window_checks
from harness import processes, x11, xcursor
from harness.pixels import Picture
from harness.waits import ANSWER_SECONDS, CaseFailure, expect, wait_for
from play_cases import LEVEL1_CLIENT, earned, press_globo1, top_after_pop, wait_level1

CURSOR_SIZE = 32
CURSOR_HOT_SPOT = 15
TWIPS_PER_PIXEL = 15
# The size a player drags level 1 to, 2 s after it maps, and how long it is
# watched keeping it: past the 5 s it follows its frame after its size is
# let go.
EARLY_RESIZE_SECONDS = 2.0
RESIZED = (700, 450)
RESIZE_HELD_SECONDS = 7.0
# How long level 1 is watched floating after it shows.
FLOAT_HELD_SECONDS = 8


def quiet_spot(view):
    """A point of the bare client area, in the column farthest from every
    balloon, so that none rises under it for a while."""
    width, height = view.extents()[2:]
    centres = [x + w / 2 for x, _, w, _ in view.balloons()]
    x = max(range(40, width - 40, 4), key=lambda c: min(abs(c - b) for b in centres))
    return x, height // 4


def scale_of(run):
    return float(run.case.env.get("QT_SCALE_FACTOR", "1"))


def pointer_is_the_bulls_eye(run):
    scale = scale_of(run)
    run.launch()
    level, view = wait_level1(run)
    x, y = view.to_screen(*quiet_spot(view))
    run.desktop.move(x, y)
    if run.has("x11"):
        x_cursor_is_the_bulls_eye(run, scale, round(CURSOR_SIZE * scale))
        return

    def over_level():
        images = run.desktop.protocol(run.program).cursor_images
        return [image for image in images if image.over is level]

    image = wait_for(over_level, ANSWER_SECONDS, "a cursor set over level 1")[-1]
    print(f"measured: pointer: {image}")
    expect(image.buffer_size is not None, f"the cursor over level 1 has no buffer: {image}")
    size = CURSOR_SIZE * image.scale
    expect(image.buffer_size == (size, size) and image.hotspot == (CURSOR_HOT_SPOT,) * 2,
           f"the cursor over level 1 is not the 32 x 32 bull's-eye at (15, 15): {image}")
    if run.has("x cursor"):
        # Laid on a larger transparent image, so its size is the compositor's.
        x_cursor_is_the_bulls_eye(run, image.scale, None)
        return
    run.desktop.redraw_pointer()
    seen = []

    def shown():
        # The compositor draws the pointer into its output a frame or more later.
        picture = Picture.load(run.screenshot("pointer.png"))
        seen[:] = window_checks.bulls_eye(lambda dx, dy: sum(picture.at(x + dx, y + dy)) < 150, 1)
        return not seen

    try:
        wait_for(shown, ANSWER_SECONDS, "the bull's-eye on the screen", interval=0.2)
    except CaseFailure:
        raise CaseFailure(f"no bull's-eye ring shows {', '.join(seen)} of the pointer at "
                          f"({x}, {y}) on the screen") from None


def x_cursor_is_the_bulls_eye(run, scale, size):
    """The X server shows the bull's-eye, `size` pixels square (None: any
    size), with transparent corners."""
    hot_spot = (round(CURSOR_HOT_SPOT * scale),) * 2

    def cursor():
        shown = xcursor.current(run.env["DISPLAY"])
        return shown if shown.hotspot == hot_spot else None

    try:
        shown = wait_for(cursor, ANSWER_SECONDS, f"a cursor with the hot spot {hot_spot}")
    except CaseFailure:
        shown = xcursor.current(run.env["DISPLAY"])
        raise CaseFailure(f"over level 1 the X server shows a {shown}") from None
    print(f"measured: pointer: X cursor {shown}")
    if size is not None:
        expect((shown.width, shown.height) == (size, size),
               f"the cursor is {shown.width}x{shown.height}, not {size}x{size}")
    corners = [shown.alpha(cx, cy) for cx in (0, shown.width - 1) for cy in (0, shown.height - 1)]
    expect(corners == [0] * 4, f"the cursor's corners are not transparent: {corners}")
    hx, hy = hot_spot
    missing = window_checks.bulls_eye(lambda dx, dy: shown.dark(hx + dx, hy + dy), scale)
    expect(not missing, f"the cursor has no dark outer ring {', '.join(missing)} of its "
                        f"hot spot")


def outer_rectangle(run, level):
    """(left, top, width, height) of level 1 on the screen, frame included,
    once the window manager has said what frame it drew."""
    frame = run.desktop.frame(run.program, level)
    if not frame or frame[2] == 0:
        return None
    client = x11.client_geometry(run.env, level)
    return (client.x - frame[0], client.y - frame[2], client.width + frame[0] + frame[1],
            client.height + frame[2] + frame[3])


def level1_is_centred(run):
    """Centred, frame included, on the work area of the primary monitor,
    whichever monitor holds (0, 0)."""
    run.launch()
    level = run.program.wait_window("^Nivel 1$", 10 + 3 * ANSWER_SECONDS)
    ax, ay, aw, ah = area = run.desktop.work_area()
    seen = []

    def centred():
        outer = outer_rectangle(run, level)
        seen.append(outer)
        if outer is None:
            return False
        left, top, width, height = outer
        return (abs(2 * (left - ax) + width - aw) <= 1
                and abs(2 * (top - ay) + height - ah) <= 1)

    try:
        wait_for(centred, ANSWER_SECONDS, "level 1 to stand centred")
    except CaseFailure:
        raise CaseFailure(f"level 1 is not centred on the work area {area}: outer rectangle "
                          f"{seen[-1]}") from None
    time.sleep(1.0)
    expect(centred(), f"level 1 moved off the centre: outer rectangle {seen[-1]}")
    print(f"measured: centring: outer rectangle {seen[-1]} on the work area {area}")


def level1_larger_than_the_screen_keeps_its_corner_on_it(run):
    """At a scale that makes level 1 larger than the work area, its frame's
    top-left corner, and so its title bar, stays inside the area."""
    run.launch()
    level = run.program.wait_window("^Nivel 1$", 10 + 3 * ANSWER_SECONDS)
    ax, ay, aw, ah = area = run.desktop.work_area()
    outer = wait_for(lambda: outer_rectangle(run, level), ANSWER_SECONDS, "level 1's frame")
    expect(outer[2] > aw and outer[3] > ah,
           f"level 1 ({outer}) is not larger than the work area {area} at this scale")
    # The frame's pixels at the left and top round up to whole pixels of
    # the scaled window.
    slack = math.ceil(scale_of(run))
    seen = []

    def cornered():
        seen.append(outer_rectangle(run, level))
        left, top = seen[-1][:2]
        return ax <= left <= ax + slack and ay <= top <= ay + slack

    # Once placed with its real frame it stays there.
    try:
        wait_for(cornered, ANSWER_SECONDS, f"level 1's corner inside the work area {area}")
    except CaseFailure:
        raise CaseFailure(f"level 1's corner is off the work area {area}: outer rectangle "
                          f"{seen[-1]}") from None
    time.sleep(1.0)
    expect(cornered(), f"level 1 moved off the work area {area}: outer rectangle {seen[-1]}")
    print(f"measured: large window: outer rectangle {seen[-1]} on the work area {area}")


def level1_keeps_an_early_resize(run):
    """A resize made 2 s after level 1 maps, once its size is no longer
    fixed, is kept, on both axes, past the time the window follows its
    frame."""
    run.launch()
    level = run.program.wait_window("^Nivel 1$", 10 + 3 * ANSWER_SECONDS)
    time.sleep(EARLY_RESIZE_SECONDS)
    # A window manager refuses a resize while the size hints fix the size.
    try:
        wait_for(lambda: not x11.size_fixed(run.env, level), ANSWER_SECONDS,
                 "level 1's size to be let go")
    except CaseFailure:
        hints = processes.run(["xprop", "-id", str(level), "WM_NORMAL_HINTS"], run.env)
        raise CaseFailure(f"level 1's size stays fixed: {hints}") from None
    x11.resize(run.env, level, *RESIZED)
    seen = []

    def resized():
        geometry = x11.client_geometry(run.env, level)
        seen.append((geometry.width, geometry.height))
        return seen[-1] == RESIZED

    try:
        wait_for(resized, ANSWER_SECONDS, f"level 1 to take the size {RESIZED}")
    except CaseFailure:
        raise CaseFailure(f"level 1 did not take the size {RESIZED} asked 2 s after its map: "
                          f"{seen[-1]}") from None
    started = time.monotonic()
    while time.monotonic() - started < RESIZE_HELD_SECONDS:
        expect(resized(), f"level 1 went back from {RESIZED} to {seen[-1]} "
                          f"{time.monotonic() - started:.1f} s after the resize")
        time.sleep(0.1)
    print(f"measured: early resize: {RESIZED} kept {RESIZE_HELD_SECONDS} s, {len(seen)} reads")


def balloons_come_back_below_the_frame(run):
    """An escaped balloon comes back at the outer height, frame included,
    and at a left within the outer width."""
    run.launch()
    level, view = wait_level1(run)

    def frame():
        found = run.desktop.frame(run.program, level)
        return found if found and found[2] > 0 else None

    left, right, top, bottom = wait_for(frame, ANSWER_SECONDS, "level 1's frame")
    width, height = view.extents()[2:]
    outer = (width + left + right, height + top + bottom)
    # A balloon that escaped stands at the outer height for one tick (55 ms);
    # sampling well inside that sees it there before it rises, so a sample
    # reads no more than the window's corner and the three balloons.
    balloons = view.balloon_nodes()
    returns, last = [], {}
    # A balloon comes back every few seconds; a loaded machine reads slower.
    seconds = 8 + ANSWER_SECONDS
    deadline = time.monotonic() + seconds
    while len(returns) < 5 and time.monotonic() < deadline:
        for node, (x, y, _, _) in zip(balloons, view.rectangles_of(balloons)):
            if node.path in last and y > last[node.path] + 20:
                returns.append((x, y))
            last[node.path] = y
        time.sleep(0.005)
    expect(len(returns) >= 3, f"only {len(returns)} balloons came back in {seconds} s: {returns}")
    came_back = max(y for _, y in returns)
    print(f"measured: outer size: frame {(left, right, top, bottom)}, outer "
          f"{outer[0] * TWIPS_PER_PIXEL} x {outer[1] * TWIPS_PER_PIXEL} twips; balloons came "
          f"back at top {came_back * TWIPS_PER_PIXEL} twips, lefts up to "
          f"{max(x for x, _ in returns) * TWIPS_PER_PIXEL}")
    expect(came_back == outer[1],
           f"balloons came back at top {came_back} px, not at the outer height {outer[1]} px "
           f"(client {height} + frame {top} + {bottom}): {returns}")
    expect(all(0 <= x <= outer[0] for x, _ in returns),
           f"a balloon came back outside the outer width {outer[0]} px: {returns}")


def chorded_press_pops_the_balloon_under_the_pointer(run):
    run.launch()
    _, view = wait_level1(run)
    run.desktop.move(*view.to_screen(*quiet_spot(view)))
    run.desktop.pointer("mousedown", 1)
    top_at_press = press_globo1(run, view, 3)
    run.desktop.pointer("mouseup", 1)
    try:
        wait_for(lambda: earned(view) != 0, ANSWER_SECONDS,
                 "the score to change after the right press")
    except CaseFailure:
        raise CaseFailure(f"a right press on globo1 while the left was held on the bare window "
                          f"popped nothing: score and lives {view.score_and_lives()}") from None
    top_after = top_after_pop(run, view, top_at_press, view.globo1()[1])
    print(f"measured: chorded press: earned {earned(view)}, globo1 top {top_at_press} then "
          f"{top_after}")
    expect(earned(view) == 10, f"the right press earned {earned(view)} points, not 10")
    expect(top_after > top_at_press,
           f"globo1 did not go back to the bottom: top {top_at_press} then {top_after}")


def level1_floats_at_its_design_size(run):
    """A tiling compositor tiles any window it may stretch: the level
    window must float at its design size, and stay so once its fixed size
    is let go."""
    run.launch()
    level, _ = wait_level1(run)
    seen = []

    def floating():
        node = run.desktop.view(run.program, level)
        inner = node["window_rect"]
        seen.append((node["type"], inner["width"], inner["height"]))
        return seen[-1] == ("floating_con",) + LEVEL1_CLIENT

    started = time.monotonic()
    # Long past the first paint, the window manager's answers and the
    # settle after them, when the size is no longer fixed.
    while time.monotonic() - started < FLOAT_HELD_SECONDS:
        expect(floating(), f"sway holds level 1 as {seen[-1]}, not floating at "
                           f"{LEVEL1_CLIENT[0]}x{LEVEL1_CLIENT[1]}")
        time.sleep(0.1)
    node = run.desktop.view(run.program, level)
    print(f"measured: layout: level 1 {node['type']}, rect {node['rect']}, client "
          f"{node['window_rect']}, {len(seen)} reads over {FLOAT_HELD_SECONDS} s")
