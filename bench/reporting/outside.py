# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Figures taken from outside the running program, under a private X server.

CPU comes from the kernel's per-thread run times (/proc/<pid>/task/*/schedstat,
nanoseconds), peak memory from VmHWM, the first window from polling the X
server for a mapped window of the process.
"""

import glob
import os
import statistics
import time

from harness import processes, x11
from harness.game import Program
from harness.waits import wait_for


def cpu_seconds(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as stat:
                total += int(stat.read().split()[0])
        except (OSError, ValueError, IndexError):
            continue  # a thread that ended meanwhile
    return total / 1e9


def peak_memory_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return None


def seconds_to_first_window(session, executable, runs=3):
    """Median time from launch until the process has a window on the screen."""
    times = []
    for _ in range(runs):
        started = time.monotonic()
        child = processes.spawn([executable], session.env)
        try:
            wait_for(lambda: x11.visible_windows(session.env, None, pid=child.pid), 30,
                     "a first window", interval=0.002)
            times.append(time.monotonic() - started)
        finally:
            processes.stop(child)
    return statistics.median(times)


class Play:
    """One run of a program, from its playing window on."""

    def __init__(self, session, executable, caption, log_path):
        self.program = Program(session, executable, log_path)
        self.caption = caption
        self.program.wait_window(f"^{caption}$", 30)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.program.__exit__()

    def cpu_share(self, seconds):
        """Share of one core used over the next `seconds`, left alone."""
        pid = self.program.pid
        cpu, start = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(pid) - cpu) / (time.monotonic() - start)

    def burst_shares(self, presses, window=0.2, pause=0.35):
        """Share of one core in the `window` s after each press on globo1.

        The balloon is found over AT-SPI before each press, never inside the
        measured window, so the reading does not cost the program CPU there.
        """
        view = self.program.level_window(self.caption)
        pid = self.program.pid
        shares = []
        for _ in range(presses):
            x, y, w, h = view.globo1()
            x11.press(self.program.env, x + w // 2, y + h // 2 - 4)
            cpu, start = cpu_seconds(pid), time.monotonic()
            time.sleep(window)
            shares.append((cpu_seconds(pid) - cpu) / (time.monotonic() - start))
            time.sleep(pause)
        return shares

    def points_earned(self):
        """Level 1's score with the points of escapes given back: what pops earned."""
        score, lives = self.program.level_window(self.caption).score_and_lives()
        return score + 10 * (5 - lives)

    def peak_memory_mib(self):
        return peak_memory_mib(self.program.pid)
