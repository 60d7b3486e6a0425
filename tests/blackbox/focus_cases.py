# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""A box stays in front of the window it blocks: after a click on that
window the box is still on top and has the keyboard focus, and a key
answers it. Between two boxes the program asks no activation for the
window."""

import time

from harness.atspi import Gone
from harness.waits import ANSWER_SECONDS, CaseFailure, expect, wait_for
from play_cases import LEVEL1, LOSE_SECONDS, LOSE_TEXT, QUESTION_TEXT, check_fresh_level1, wait_level1

# A point of the level's client area far from the centre, where its box
# stands.
BLOCKED_SPOT = (24, 24)
# How long the focus must stay on the box after the click: a window manager
# that hands it to the blocked window does so within a few events.
HELD_SECONDS = 0.5


def held(probe, hold, timeout, what):
    """Waits until `probe` has been truthy for `hold` seconds in a row."""
    deadline = time.monotonic() + timeout
    since = None
    last = None
    while True:
        now = time.monotonic()
        last = probe()
        if not last:
            since = None
        elif since is None:
            since = now
        elif now - since >= hold:
            return last
        if now >= deadline:
            raise CaseFailure(f"waited {timeout:.1f} s for {what} to hold {hold} s; "
                              f"last seen: {last!r}")
        time.sleep(0.02)


def answer_after_a_click(run, spot, text):
    """With the box saying `text` open: clicks the level window, checks the
    box is still in front with the keyboard focus, then answers it with
    Return. On Wayland, returns where the protocol log stood at the answer."""
    run.program.wait_message_box(text, ANSWER_SECONDS)
    desktop, program = run.desktop, run.program

    def box_focused():
        # A box shown anew is another toplevel on Wayland: the box is the
        # one open window with its caption.
        return desktop.keyboard_focus(program) in program.windows("^nubario$")

    held(box_focused, HELD_SECONDS, ANSWER_SECONDS, f"the box {text!r} to have the focus")
    presses = len(desktop.protocol(program).pointer_buttons) if run.has("wayland") else 0
    desktop.press(*spot)
    if run.has("wayland"):
        wait_for(lambda: len(desktop.protocol(program).pointer_buttons) >= presses + 2,
                 ANSWER_SECONDS, "the click to reach the level window")
        # Counted from the press as the log has it: the program may ask
        # within a millisecond of the release, before the harness reads it.
        asked = desktop.protocol(program).activations_before_button[presses]
    try:
        held(box_focused, HELD_SECONDS, ANSWER_SECONDS, "the box to keep the focus")
    except CaseFailure:
        raise CaseFailure(f"after a click on level 1 the box {text!r} has not the keyboard "
                          f"focus: {desktop.keyboard_focus(program)!r} has it") from None
    level = run.program.windows(f"^{LEVEL1}$")[0]
    box = run.program.windows("^nubario$")[-1]
    on_top = desktop.above(program, box, level)
    print(f"measured: focus after click: box {text!r} focused, "
          f"{'over level 1' if on_top else 'stacking not readable' if on_top is None else 'UNDER level 1'}")
    expect(on_top is not False, f"after a click on level 1 the box {text!r} is under it")
    if run.has("wayland"):
        after = [t.title if t else None for t in desktop.activations(program)[asked:]]
        print(f"measured: activations after the click: {after}")
        # Qt asks activation for level 1 when the compositor hands it the
        # keyboard; the box's own request must come after it.
        expect(LEVEL1 not in after or after[-1] == "nubario",
               f"after a click on level 1 the last activation asked is not the box's: {after}")
    answered_at = len(desktop.protocol(program).events) if run.has("wayland") else None
    desktop.key("Return")

    def gone():
        program.require_running()
        try:
            return not any(text in b.texts() for b in program.message_boxes())
        except Gone:
            # The box closed between the listing and the reading of its text.
            return False

    wait_for(gone, ANSWER_SECONDS, f"Return to answer the box {text!r}")
    return answered_at


def handover(events):
    """From the answer of one box: the activations asked for, each with
    whether the next box was mapped yet, until that box has the keyboard;
    None while it has not."""
    asked = []
    mapped = None
    for kind, toplevel in events:
        title = toplevel.title if toplevel else None
        if kind == "map" and title == "nubario" and mapped is None:
            mapped = toplevel
        elif kind == "focus" and mapped is not None and toplevel is mapped:
            return asked
        elif kind == "activate":
            asked.append((title, "mapped" if mapped else "not mapped"))
    return None


def no_level_activation_between_boxes(run, answered_at):
    """Between the answer of a box and the box that follows, the keyboard
    stays with the boxes: the program asks no activation for level 1."""
    def since():
        return run.desktop.protocol(run.program).events[answered_at:]

    wait_for(lambda: handover(since()) is not None, ANSWER_SECONDS,
             f"the box {QUESTION_TEXT!r} to have the keyboard")
    asked = handover(since())
    print(f"measured: activations between the boxes: {asked}")
    level = [when for title, when in asked if title == LEVEL1]
    expect(not level, f"between the boxes the program asked activation for level 1 "
                      f"({', '.join(level)}): {asked}")


def box_stays_in_front_after_a_click_on_its_window(run):
    run.launch()
    level, view = wait_level1(run)
    # Found while nothing covers the window.
    spot = view.to_screen(*BLOCKED_SPOT)
    run.program.wait_message_box(LOSE_TEXT, LOSE_SECONDS[1] + ANSWER_SECONDS)
    answered_at = answer_after_a_click(run, spot, LOSE_TEXT)
    if answered_at is not None:
        no_level_activation_between_boxes(run, answered_at)
    answer_after_a_click(run, spot, QUESTION_TEXT)
    activations = run.desktop.activations(run.program)
    if activations is not None:
        # Qt 6.4's Wayland shell asks activation for whichever window the
        # compositor hands the keyboard, a blocked one too, at every focus
        # change: those requests for level 1 are the toolkit's and are only
        # counted here.
        named = [t.title for t in activations]
        print(f"measured: activations: asked for {named.count('nubario')} box surfaces, "
              f"{named.count(LEVEL1)} times for level 1: {named}")

    def fresh():
        program = run.program
        program.require_running()
        if len(program.windows(f"^{LEVEL1}$")) != 1 or program.message_boxes():
            return None
        fresh_view = program.level_window(LEVEL1)
        return fresh_view if fresh_view.score_and_lives() == (0, 5) else None

    check_fresh_level1(run, wait_for(fresh, ANSWER_SECONDS, "Return (Sí) to give a fresh level 1"))
