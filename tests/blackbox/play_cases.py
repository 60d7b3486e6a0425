# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Cases of the game as it is played: the credits, level 1, pops, the boxes."""

import os
import random
import tempfile
import time

import window_checks
from harness import x11
from harness.atspi import Gone
from harness.game import CREDITS_CAPTION, TICK_SECONDS, copy_program
from harness.pixels import Picture
from harness.session import SCREEN_HEIGHT, SCREEN_WIDTH
from harness.waits import ANSWER_SECONDS, CaseFailure, DesktopFailure, expect, wait_for

LEVEL1 = "Nivel 1"
LEVEL1_CLIENT = (552, 378)
# The credits screen's timer runs 10 s; a window shown on time can be seen up
# to a few polls and one map late, and a loaded machine maps it later still.
CREDITS_SECONDS = (9.5, 10 + ANSWER_SECONDS)
# With no clicks the fifth life goes about 91 ticks after the window opens;
# a loaded machine misses ticks, which are not made up.
LOSE_SECONDS = (3.0, 30.0)
LOSE_TEXT = "perdiste por ser bueno"
# How long a restless player plays, from the same draws at every run.
RESTLESS_SECONDS = 45
RESTLESS_PAUSE_SECONDS = 0.1
RESTLESS_SEED = 25
QUESTION_TEXT = "dasea jugar otra vez"
DESIGN_BALLOON_LEFTS = sorted([144, 344, 8])
RISE_PER_TICK = 7
AIM_TRIES = 5
# How many ticks ahead of globo1 the pointer waits on its path: the move
# takes that long on a loaded machine, nested mutter's steering longer.
LEAD_TICKS = 12
# The pop's burst (0.2 s of the game's clock) and a margin for the press to
# reach the game.
BURST_MARGIN_SECONDS = 1.0


def wait_level1(run):
    """Level 1 after the credits' 10 s of the game's clock."""
    window = run.program.wait_window(f"^{LEVEL1}$", run.game_seconds(10) + 3 * ANSWER_SECONDS)
    return window, run.program.level_window(LEVEL1)


def check_fresh_level1(run, view):
    score, lives = view.score_and_lives()
    expect((score, lives) == (0, 5), f"a fresh level 1 shows score {score}, lives {lives}")
    lefts = sorted(x for x, _, _, _ in view.balloons())
    expect(lefts == DESIGN_BALLOON_LEFTS,
           f"balloons start at client lefts {lefts}, not {DESIGN_BALLOON_LEFTS}")


def credits_then_level1(run):
    def desktop_drawn():
        # A compositor that has just started may not have drawn its own
        # background yet.
        picture = Picture.load(run.screenshot("desktop.png"))
        return picture if picture.at(SCREEN_WIDTH * 3 // 4, SCREEN_HEIGHT * 3 // 4) != (0, 0, 0) else None

    try:
        desktop_only = wait_for(desktop_drawn, 5, "the desktop's background", interval=0.3)
    except CaseFailure:
        desktop_only = Picture.load(run.screenshot("desktop.png"))
    started = time.monotonic()
    run.launch()
    credits = run.program.wait_window(CREDITS_CAPTION, 2 * ANSWER_SECONDS)
    shown = time.monotonic()
    print(f"credits screen shown {shown - started:.2f} s after launch")
    window_checks.credits_fill_the_screen(run, credits, desktop_only)
    expect(not run.program.windows(f"^{LEVEL1}$"), "level 1 opened while the credits show")

    level = run.program.wait_window(f"^{LEVEL1}$", 10 + 2 * ANSWER_SECONDS)
    waited = time.monotonic() - shown
    print(f"level 1 shown {waited:.2f} s after the credits")
    expect(CREDITS_SECONDS[0] <= waited <= CREDITS_SECONDS[1],
           f"the credits screen lasted {waited:.2f} s")
    expect(not run.program.windows(CREDITS_CAPTION), "the credits screen is still shown")

    if run.has("wayland"):
        for toplevel in (credits, level):
            window_checks.app_id_names_the_desktop_entry(run, toplevel)
    size = run.desktop.client_size(run.program, level)
    expect(size == LEVEL1_CLIENT, f"level 1's client area is {size[0]}x{size[1]}")
    if run.has("wayland") and run.desktop.protocol(run.program) and level.server_side_decorated:
        print("measured: level 1's title bar: drawn by the compositor, its size not told")
    else:
        frame = wait_for(lambda: run.desktop.frame(run.program, level), ANSWER_SECONDS,
                         "level 1's frame")
        expect(frame[2] > 0, f"level 1 has no title bar: {frame}")
    check_fresh_level1(run, run.program.level_window(LEVEL1))
    run.screenshot("level1.png", level)

    time.sleep(1.0)
    expect(not run.program.windows(CREDITS_CAPTION), "the credits screen came back")
    expect(len(run.program.windows(f"^{LEVEL1}$")) == 1, "more than one level window")


def lose_without_clicks(run):
    """Plays level 1 without a click up to the play-again question; returns it."""
    run.launch()
    level, view = wait_level1(run)
    opened = time.monotonic()
    box = run.program.wait_message_box(LOSE_TEXT, LOSE_SECONDS[1] + ANSWER_SECONDS)
    lost = time.monotonic() - opened
    print(f"fifth life lost {lost:.2f} s ({lost / TICK_SECONDS:.0f} ticks of 55 ms) after opening")
    expect(lost >= LOSE_SECONDS[0], f"the game was lost after only {lost:.2f} s")
    expect(box.caption() == "nubario", f"the lose box is captioned {box.caption()!r}")
    expect(box.texts() == [LOSE_TEXT], f"the lose box says {box.texts()}")
    expect(sorted(box.buttons()) == ["Aceptar"], f"the lose box has {sorted(box.buttons())}")
    window_checks.box_is_modal_to(run, level, "the lose box")
    expect(view.score_and_lives() == (-50, 0),
           f"at the loss the labels read {view.score_and_lives()}, not (-50, 0)")
    box.press(run.desktop, "Aceptar")

    question = run.program.wait_message_box(QUESTION_TEXT, ANSWER_SECONDS)
    expect(question.caption() == "nubario", f"the question is captioned {question.caption()!r}")
    if run.has("x11") or run.has("shown names"):
        window_checks.box_is_shown_as_nubario(run, "the question")
    expect(question.texts() == [QUESTION_TEXT], f"the question says {question.texts()}")
    order, defaults = question.buttons_left_to_right()
    print(f"measured: box order: {' | '.join(order)}, default {defaults}")
    expect(order == ["Sí", "No"], f"the question's buttons read {' | '.join(order)}")
    expect(defaults == ["Sí"], f"the question's default button is {defaults}, not Sí")
    window_checks.box_is_modal_to(run, level, "the question")

    def lose_box_gone():
        # The answered box stays up until the question has the keyboard (on
        # a desktop without a keyboard, a moment after the question is up).
        try:
            return LOSE_TEXT not in [t for b in run.program.message_boxes() for t in b.texts()]
        except Gone:
            return False

    wait_for(lose_box_gone, ANSWER_SECONDS, "the lose box to close under the question")
    return question


def lose_then_no_ends_with_status_0(run):
    lose_without_clicks(run).press(run.desktop, "No")
    status = run.program.wait_exit(ANSWER_SECONDS)
    expect(status == 0, f"'No' ended the program with status {status}")


def lose_then_yes_gives_fresh_level1(run):
    lose_without_clicks(run).press(run.desktop, "Sí")

    def fresh():
        windows = run.program.windows(f"^{LEVEL1}$")
        if len(windows) != 1 or run.program.message_boxes():
            return None
        view = run.program.level_window(LEVEL1)
        return view if view.score_and_lives() == (0, 5) else None

    view = wait_for(fresh, ANSWER_SECONDS, "one fresh level 1 with score 0 and lives 5")
    check_fresh_level1(run, view)
    before = view.globo1()[1]
    try:
        wait_for(lambda: view.globo1()[1] < before, ANSWER_SECONDS, "globo1 to rise")
    except CaseFailure:
        raise CaseFailure(f"the new game does not play: globo1 stays at {before}") from None
    expect(run.program.exit_status() is None, "the program ended after 'Sí'")
    stray = run.program.stray_output()
    expect(not stray, f"a game of two boxes and a fresh level printed: {stray}")


def press_globo1(run, view, button=1):
    """Presses `button` on globo1; returns globo1's top at the press."""
    return aim_and_press_globo1(run, view, button)[0]


def aim_and_press_globo1(run, view, button=1):
    """Presses `button` on globo1; returns globo1's top at the press and
    the height in the window the press went to. The
    balloon rises about 7 px a tick, and the pointer may take ticks to get
    anywhere: it waits on the balloon's path, where the balloon will be, and
    the press goes once the balloon's top has reached the pointer, so that
    it lands while the balloon passes under it."""
    misses = []
    while len(misses) < AIM_TRIES:
        # Each try asks anew where the window is: a desktop may still move
        # it after it was found.
        view.relocate()
        left, top = view.to_screen(0, 0)
        x, y, w, h = view.globo1()
        ahead = LEAD_TICKS * RISE_PER_TICK
        if y - ahead < RISE_PER_TICK:
            # Too near the top: it escapes and comes back from below.
            wait_for(lambda: view.globo1()[1] > y, ANSWER_SECONDS, "globo1 to come back")
            continue
        aim = (x + w // 2, y - ahead + h // 2)
        run.desktop.move(left + aim[0], top + aim[1])
        # What a press takes to reach the program: one command to the
        # server, as long as this one.
        started = time.monotonic()
        run.desktop.pointer("getmouselocation")
        command = time.monotonic() - started
        deadline = time.monotonic() + ANSWER_SECONDS
        # (time, top) of each read: a loaded machine slows the game's ticks,
        # so the speed is measured, not taken from the design.
        seen = []
        while time.monotonic() < deadline:
            started = time.monotonic()
            nx, ny, _, nh = view.globo1()
            now = time.monotonic()
            seen.append((now, ny))
            recent = [(t, top) for t, top in seen if now - t <= 0.5]
            speed = RISE_PER_TICK / TICK_SECONDS
            if len(recent) > 1 and recent[-1][0] - recent[0][0] >= 0.2:
                speed = (recent[0][1] - recent[-1][1]) / (recent[-1][0] - recent[0][0])
            # Where the balloon will be when the press arrives.
            late = (now - started + command) * speed
            if nx != x or ny > y:
                misses.append(f"came back elsewhere while the pointer went to {aim}")
                break
            if ny - late <= aim[1] - RISE_PER_TICK:
                if ny + nh - late <= aim[1] + 2 * RISE_PER_TICK:
                    misses.append(f"top {ny} already past the pointer at {aim}")
                    break
                if view.score_and_lives()[1] == 0:
                    raise DesktopFailure("the game was lost before the harness could press a "
                                         "balloon: the machine is too slow for it")
                run.desktop.pointer("click", button)
                return ny, aim[1]
            time.sleep(0.005)
        else:
            misses.append(f"did not reach the pointer at {aim} in {ANSWER_SECONDS} s")
        run.retried(f"aim: {misses[-1]}")
    raise CaseFailure(f"globo1 was missed {AIM_TRIES} times: {misses}")


def earned(view):
    """What the pops earned: the score with the escapes' 10 points given back."""
    score, lives = view.score_and_lives()
    return score + 10 * (5 - lives)


def pop_globo1(run, view):
    """Pops globo1; returns its top at the press that popped it and the
    lowest top it was seen at from that press on. A press
    can land where the balloon no longer is on a loaded machine: a press
    after which globo1 rose whole above the pointer, earning nothing, missed
    it, and is made again, unless a score follows it late. A pop that earns
    nothing and sends the balloon back down is no miss: the wait for the
    score fails on it."""
    misses = []
    while len(misses) < AIM_TRIES:
        lives_at_press = view.score_and_lives()[1]
        top_at_press, aim = aim_and_press_globo1(run, view)
        last_top = [top_at_press]
        lowest = [top_at_press]

        def outcome():
            _, top, _, height = view.globo1()
            lowest[0] = max(lowest[0], top)
            if earned(view) != 0:
                return "popped"
            # Whole above the pointer, or back from below at the cost of a
            # life: it went on rising past the press.
            escaped = (top > last_top[0] + 3 * RISE_PER_TICK
                       and view.score_and_lives()[1] < lives_at_press)
            last_top[0] = top
            return "missed" if top + height < aim or escaped else None

        popped = wait_for(outcome, ANSWER_SECONDS, "the score to change after the pop")
        if popped == "missed":
            # A pop scores only when its burst ends, while the balloon may
            # rise on: what looks like a miss is one only if no score
            # follows within the burst and a margin.
            try:
                popped = wait_for(lambda: "popped" if earned(view) != 0 else None,
                                  run.game_seconds(BURST_MARGIN_SECONDS), "a late pop")
            except CaseFailure:
                pass
        if popped == "popped":
            return top_at_press, top_after_pop(run, view, top_at_press, lowest[0])
        misses.append(f"globo1 went on rising past the press at height {aim} from top "
                      f"{top_at_press}")
        run.retried(f"press missed: {misses[-1]}")
    raise CaseFailure(f"every press missed globo1: {misses}")


def top_after_pop(run, view, top_at_press, lowest):
    """The lowest top of globo1 seen from a pop on: read for up to 0.5 s of
    the game's clock, until it is below the top at the press, since a read
    just after the score changed was seen to give the place before the pop.
    Sent back to the bottom, the balloon needs some 27 ticks (1.5 s) to rise
    to where it was popped; not sent, it stays above it for longer than 0.5
    s, until it escapes."""
    deadline = time.monotonic() + run.game_seconds(0.5)
    while lowest <= top_at_press and time.monotonic() < deadline:
        lowest = max(lowest, view.globo1()[1])
        time.sleep(0.02)
    return lowest


def pop_raises_score_by_10(run):
    run.launch()
    _, view = wait_level1(run)
    expect(earned(view) == 0, f"before any pop: score and lives {view.score_and_lives()}")
    # Read while the score was awaited too: a loaded machine can be late
    # enough to read the popped balloon only once it has risen again.
    top_at_press, top_after = pop_globo1(run, view)
    expect(earned(view) == 10, f"one pop earned {earned(view)} points")
    expect(top_after > top_at_press,
           f"globo1 did not go back to the bottom: top {top_at_press} then {top_after}")
    time.sleep(run.game_seconds(0.6))
    expect(earned(view) == 10, f"one pop went on earning: {earned(view)} points 0.6 s later")


def restless_play_then_no(run):
    """As a restless player plays for a while: presses at random points of
    level 1 and Return for every box, so each loss is answered "Sí" and a
    fresh level 1 opens; then the next loss is answered "No": status 0.
    Every kind of painting, new windows and box handovers on the way."""
    run.launch()
    run.program.wait_window(f"^{LEVEL1}$", 10 + 3 * ANSWER_SECONDS)
    chance = random.Random(RESTLESS_SEED)
    deadline = time.monotonic() + RESTLESS_SECONDS
    while time.monotonic() < deadline:
        run.program.require_running()
        levels = run.program.windows(f"^{LEVEL1}$")
        if levels:
            # Only in the top and bottom quarters: a box stands centred over
            # level 1, and a press on its "No" would end the game early.
            area = x11.client_geometry(run.env, levels[0])
            quarter = area.height // 4
            y = chance.randrange(2 * quarter)
            run.desktop.press(area.x + chance.randrange(area.width),
                              area.y + (y if y < quarter else area.height - 2 * quarter + y))
        run.desktop.key("Return")
        time.sleep(RESTLESS_PAUSE_SECONDS)

    def answered_no():
        run.program.require_running()
        # The pops may have opened level 2 or won the game: every box with
        # "Aceptar" alone is accepted on the way to the question.
        try:
            for box in run.program.message_boxes():
                buttons = box.buttons()
                if "No" in buttons:
                    box.press(run.desktop, "No")
                    return True
                if "Aceptar" in buttons:
                    box.press(run.desktop, "Aceptar")
        except Gone:
            pass
        return False

    wait_for(answered_no, LOSE_SECONDS[1] + 2 * ANSWER_SECONDS, "a loss to answer 'No' to",
             interval=0.2)
    status = run.program.wait_exit(ANSWER_SECONDS)
    expect(status == 0, f"'No' ended the program with status {status}")


def corrupted_burst_picture(corrupt):
    def case(run):
        folder = tempfile.mkdtemp(prefix="nubario-copy-", dir=run.scratch)
        executable = copy_program(run.executable, folder)
        picture = os.path.join(folder, "dibujo.bmp")
        with open(picture, "rb") as original:
            data = original.read()
        with open(picture, "wb") as damaged:
            damaged.write(corrupt(data))
        copy = run.launch(executable)
        _, view = wait_level1(run)
        expect(not copy.message_boxes(), "a message box opened before any pop")
        press_globo1(run, view)

        def error_box():
            copy.require_running()
            return [b for b in copy.message_boxes() if b.texts()]

        box = wait_for(error_box, ANSWER_SECONDS, "an error message after the first pop")[0]
        texts = box.texts()
        print(f"error message: {texts}")
        if LOSE_TEXT in texts:
            # The last life went between the harness's look at the lives and
            # its press reaching the game.
            raise DesktopFailure("the game was lost before the press reached it: the machine "
                                 "is too slow for it")
        expect(any("dibujo.bmp" in t for t in texts),
               f"the error message does not name dibujo.bmp: {texts}")
        run.screenshot("error.png")
        buttons = list(box.buttons())
        expect(len(buttons) == 1, f"the error message has the buttons {buttons}")
        box.press(run.desktop, buttons[0])
        status = copy.wait_exit(ANSWER_SECONDS)
        print(f"exit status {status}")
        expect(status > 0, f"the program ended with status {status}, not an error status")

    return case
