# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Bounded waits: nothing in the harness may block without a deadline."""

import time

# How long the program or a desktop may take to answer one step (a window
# appearing, a text changing, a protocol line) on a loaded machine: ten busy
# loops beside the suite, or the sanitizers, were seen to stretch a step
# that takes 0.1 s on a quiet machine to several seconds.
ANSWER_SECONDS = 10


class CaseFailure(Exception):
    """What the program did differs from what a user is owed."""


class DesktopFailure(CaseFailure):
    """The desktop, not the program, stopped the case: nested mutter was seen
    to stop telling the client of the pointer at all, warps included (about
    one run in ten under the sanitizers on a loaded machine, while the
    harness still steered by mutter's first, late word), or drew nothing of
    a mapped window for seconds; or the machine was so loaded that the game
    had ended before the harness could act in it. The case is run once more
    on a fresh desktop; a second failure fails it."""


def wait_for(probe, timeout, what, interval=0.02):
    """Polls `probe` until it returns something truthy and returns that.

    Raises CaseFailure naming `what` once `timeout` seconds have passed, with
    the last value seen, so a failing run says how far the program got.
    """
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise CaseFailure(f"waited {timeout:.1f} s for {what}; last seen: {last!r}")
        time.sleep(interval)


def expect(condition, message):
    if not condition:
        raise CaseFailure(message)
