# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""The black-box cases, one list, each run on every desktop it applies to.

A case is a function of a `Run` (the desktop, the program, where to keep
pictures) that raises CaseFailure on the first thing a user would see go
wrong. `needs` names the desktop capabilities it relies on (see
harness/desktops.py: "pointer", "x11", "wayland", "layout", ...); a case that
needs none runs on every desktop but those that name it in `not_for`. A
variant desktop (two monitors, 16 bits, a panel) runs only the cases that need what
makes it a variant. `env`
is added to the program's environment, so a variant of a case is one more
row, not a copy of its code.

`clock` is the speed of the game's clock against the real one for the case
(harness/game.py, SLOW_CLOCK): a case that must press a balloon before the
game is lost runs the game slowed down, so that a slow desktop or machine
cannot lose the race; the game's own pace is measured by the cases at 1.
`sanitize` marks the few cases the sanitizer build runs too, on
SANITIZE_DESKTOPS: the game's event paths (presses, the boxes, a failed
picture) under AddressSanitizer, on one X11 and one Wayland desktop.

To add a case: write the function in the module of its subject and add a row
here; ctest then has blackbox.<desktop>.<name> for each desktop it applies to.
"""

from dataclasses import dataclass, field

import focus_cases
import play_cases
import window_cases
from accessibility_cases import screen_reader_hears_frames_named_labels_and_score_changes
from harness.desktops import DESKTOPS
from harness.game import SLOW_CLOCK


@dataclass(frozen=True)
class Case:
    name: str
    run: object
    needs: frozenset = frozenset()
    env: dict = field(default_factory=dict)
    clock: float = 1.0
    sanitize: bool = False


POINTER = frozenset({"pointer"})
X11 = frozenset({"x11"})
LAYOUT = frozenset({"layout"})
MONITORS = frozenset({"monitors"})
DEPTH_16 = frozenset({"depth 16"})
PANEL = frozenset({"panel"})
# The sanitizer build's desktops: one X11, one Wayland, and the 16-bit X
# server whose image path only the sanitizers see read out of bounds.
SANITIZE_DESKTOPS = ("openbox", "sway", "openbox-depth-16")

CASES = [
    Case("screen_reader_hears_frames_named_labels_and_score_changes",
         screen_reader_hears_frames_named_labels_and_score_changes),
    Case("credits_then_level1", play_cases.credits_then_level1),
    Case("lose_then_no_ends_with_status_0", play_cases.lose_then_no_ends_with_status_0),
    # GNOME's and Xfce's platform themes lay Yes/No out as "No | Sí".
    Case("lose_then_no_under_the_gnome_theme_keeps_si_first",
         play_cases.lose_then_no_ends_with_status_0, env={"XDG_CURRENT_DESKTOP": "GNOME"}),
    Case("lose_then_yes_gives_fresh_level1", play_cases.lose_then_yes_gives_fresh_level1,
         sanitize=True),
    Case("pop_raises_score_by_10", play_cases.pop_raises_score_by_10, POINTER,
         clock=SLOW_CLOCK, sanitize=True),
    # Qt's plain image path read past the 16-bit backing image (seen under
    # the sanitizers, in one run of two of this play).
    Case("play_on_a_16_bit_screen_reads_nothing_past_the_window_image",
         play_cases.restless_play_then_no, X11 | DEPTH_16, sanitize=True),
    # A bitmap cut short inside its pixels: the header still looks right.
    Case("truncated_burst_picture_shows_error_and_exits_nonzero",
         play_cases.corrupted_burst_picture(lambda data: data[: max(54, len(data) // 2)]),
         POINTER, clock=SLOW_CLOCK),
    Case("garbage_burst_picture_shows_error_and_exits_nonzero",
         play_cases.corrupted_burst_picture(lambda data: b"no es un mapa de bits\n" * 8),
         POINTER, clock=SLOW_CLOCK, sanitize=True),
    Case("pointer_over_level1_is_the_bulls_eye", window_cases.pointer_is_the_bulls_eye, POINTER),
    Case("pointer_at_scale_2_is_the_bulls_eye_at_twice_the_pixels",
         window_cases.pointer_is_the_bulls_eye, POINTER | X11, env={"QT_SCALE_FACTOR": "2"}),
    Case("level1_is_centred_with_its_frame", window_cases.level1_is_centred, X11),
    Case("level1_is_centred_on_the_primary_monitor_not_the_one_at_the_origin",
         window_cases.level1_is_centred, X11 | MONITORS),
    Case("level1_is_centred_on_the_work_area_a_panel_leaves",
         window_cases.level1_is_centred, X11 | PANEL),
    # The lose box pressed where a screen reader says its button is, on the
    # desktop whose window manager misplaces it in what it tells the client.
    Case("lose_then_no_on_a_desktop_with_a_panel_ends_with_status_0",
         play_cases.lose_then_no_ends_with_status_0, X11 | PANEL),
    Case("level1_at_scale_3_keeps_its_title_bar_on_a_smaller_screen",
         window_cases.level1_larger_than_the_screen_keeps_its_corner_on_it, X11,
         env={"QT_SCALE_FACTOR": "3"}),
    Case("level1_keeps_a_resize_made_2_s_after_it_maps", window_cases.level1_keeps_an_early_resize,
         X11),
    Case("level1_floats_at_its_design_size", window_cases.level1_floats_at_its_design_size,
         LAYOUT),
    Case("balloons_come_back_below_the_real_frame",
         window_cases.balloons_come_back_below_the_frame),
    Case("right_press_while_left_is_held_pops_the_balloon_under_the_pointer",
         window_cases.chorded_press_pops_the_balloon_under_the_pointer, POINTER,
         clock=SLOW_CLOCK, sanitize=True),
    Case("box_stays_in_front_after_a_click_on_its_window",
         focus_cases.box_stays_in_front_after_a_click_on_its_window, POINTER, sanitize=True),
]


def matrix(sanitize=False):
    """(desktop name, case) for every case on every desktop it applies to;
    with `sanitize`, the sanitizer build's few."""
    return [(desktop, case) for case in CASES for desktop, kind in DESKTOPS.items()
            if case.needs <= kind.capabilities and case.name not in kind.not_for
            and (not kind.exclusive or case.needs & kind.exclusive)
            and (not sanitize or (case.sanitize and desktop in SANITIZE_DESKTOPS))]
