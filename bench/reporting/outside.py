# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Figures taken from outside the running program, on a private openbox
desktop (Xvfb, a session bus, accessibility on for Qt).

CPU comes from the kernel's per-thread run times (/proc/<pid>/task/*/schedstat,
nanoseconds), peak memory from VmHWM, the first window from polling the X
server for a mapped window of the process.
"""

import glob
import statistics
import time

from harness import processes, x11
from harness.game import Program
from harness.waits import CaseFailure, wait_for

# How long a program may take to show itself on the accessibility bus.
BUS_SECONDS = 10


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


def seconds_to_first_window(desktop, executable, runs=3):
    """Median time from launch until the process has a window on the screen."""
    times = []
    for _ in range(runs):
        started = time.monotonic()
        child = processes.spawn([executable], desktop.program_env())
        try:
            wait_for(lambda: x11.visible_windows(desktop.env, None, pid=child.pid), 30,
                     "a first window", interval=0.002)
            times.append(time.monotonic() - started)
        finally:
            processes.stop(child)
    return statistics.median(times)


class Play:
    """One run of a program, from its playing window on.

    Both programs run with Qt's accessibility on and must be seen on the
    accessibility bus before anything is measured, so both pay for it alike.
    """

    def __init__(self, desktop, executable, caption, log_path):
        self.desktop = desktop
        self.program = Program(desktop, executable, log_path)
        self.caption = caption
        try:
            self.program.wait_window(f"^{caption}$", 30)
            wait_for(lambda: self.program.bus.application_of(self.program.pid), BUS_SECONDS,
                     "the program on the accessibility bus")
        except BaseException:
            self.program.__exit__()
            raise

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

    def _highest_balloon(self, view, height):
        """The accessible node and rectangle of the balloon nearest the top,
        wholly in the window; pressing it each time keeps every balloon from
        escaping."""
        for _ in range(20):
            nodes = view.balloon_nodes()
            shown = [(rect, node) for node, rect in zip(nodes, view.rectangles_of(nodes))
                     if rect[1] >= 0 and rect[1] + rect[3] <= height]
            if shown:
                rect, node = min(shown, key=lambda found: found[0][1])
                return node, rect
            time.sleep(0.05)
        raise CaseFailure("no balloon is wholly in the window")

    def burst_shares(self, presses, window=0.2, pause=0.35):
        """Share of one core in the `window` s after each press on a balloon,
        and how many presses popped theirs (it was back lower down by the
        next press, where rising alone would have lifted it).

        The balloon is found over AT-SPI before each press, never inside the
        measured window, so the reading does not cost the program CPU there.
        """
        view = self.program.level_window(self.caption)
        height = view.extents()[3]
        pid = self.program.pid
        shares = []
        popped = 0
        for _ in range(presses):
            node, (x, y, w, h) = self._highest_balloon(view, height)
            # A tick may lift the balloon before the press lands.
            self.desktop.press(*view.to_screen(x + w // 2, y + h // 2 - 4))
            cpu, start = cpu_seconds(pid), time.monotonic()
            time.sleep(window)
            shares.append((cpu_seconds(pid) - cpu) / (time.monotonic() - start))
            time.sleep(pause)
            if view.rectangles_of([node])[0][1] > y:
                popped += 1
        return shares, popped

    def cycles(self, count, burst=0.2, settle=0.15, play=0.6):
        """`count` cycles of: a press on the highest balloon, the CPU of the
        `burst` s after it, a pause of `settle` s, then the CPU of `play` s of
        play. Presses keep the balloons from escaping, so a level window
        plays on for as long as wanted. Returns (play share over all play
        windows, burst shares, presses that popped); the balloons are found
        between the windows, never inside them.
        """
        view = self.program.level_window(self.caption)
        height = view.extents()[3]
        pid = self.program.pid
        bursts = []
        played = cpu_played = 0.0
        popped = 0
        for _ in range(count):
            node, (x, y, w, h) = self._highest_balloon(view, height)
            self.desktop.press(*view.to_screen(x + w // 2, y + h // 2 - 4))
            cpu, start = cpu_seconds(pid), time.monotonic()
            time.sleep(burst)
            bursts.append((cpu_seconds(pid) - cpu) / (time.monotonic() - start))
            time.sleep(settle)
            cpu, start = cpu_seconds(pid), time.monotonic()
            time.sleep(play)
            cpu_played += cpu_seconds(pid) - cpu
            played += time.monotonic() - start
            if view.rectangles_of([node])[0][1] > y:
                popped += 1
        return cpu_played / played, bursts, popped

    def peak_memory_mib(self):
        return peak_memory_mib(self.program.pid)
