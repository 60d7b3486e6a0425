# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""The program under test, seen from outside: its windows, boxes and labels."""

import os
import re
import subprocess
import time

from . import processes
from .atspi import Bus, Gone
from .waits import CaseFailure, wait_for

TICK_SECONDS = 0.055
# The game's clock for the cases that must press a balloon before the game is
# lost: a quarter of the real one, so that a desktop or a machine four times
# slower than the game's own pace still presses in time. Debian's
# libfaketime (faketime) scales the monotonic clock and the waits of poll and
# sleep alike, so the ticks, the burst and the boxes keep their ratios; only
# the program runs under it, never the desktop.
SLOW_CLOCK = 0.25
# How long a window must stay in one place before it counts as placed, and
# how long it may take to get there.
SETTLE_SECONDS = 1.0
ORIGIN_SECONDS = 10
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
CREDITS_CAPTION = "^ $"
BALLOON_SIZES = {"globo1": (49, 33), "globo2": (41, 33), "globo3": (41, 33)}
NUMBER = re.compile(r"-?[0-9]+")
BOX_ROLES = ("alert message", "alert", "dialog")
# A line of the protocol log WAYLAND_DEBUG=client writes.
PROTOCOL_LINE = re.compile(r"^\[\s*[\d.]+\]\s")
# What a crash or a sanitizer leaves in the program's output.
CRASH_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                 "Segmentation fault", "terminate called")


class Program:
    """One run of the executable in a session; ended at exit whatever happens."""

    def __init__(self, desktop, executable, log_path, env=None, clock=1.0):
        self.desktop = desktop
        self.log_path = log_path
        # What a Wayland desktop reads of the program's protocol log.
        self.protocol = None
        self._log = open(log_path, "wb")
        env = dict(desktop.program_env(), **(env or {}))
        if clock != 1.0:
            env.update(clock_env(env, clock))
        self.process = processes.spawn([executable], env,
                                       stdout=self._log, stderr=subprocess.STDOUT)
        self.pid = self.process.pid
        self._bus = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        processes.stop(self.process)
        self._log.close()
        if self._bus is not None:
            self._bus.connection.close()
            self._bus = None

    def exit_status(self):
        return self.process.poll()

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CaseFailure(f"the program still runs {timeout} s later") from None

    def output(self):
        if not self._log.closed:
            self._log.flush()
        with open(self.log_path, "rb") as log:
            return log.read().decode(errors="replace")

    def stray_output(self):
        """What the program printed besides the protocol log WAYLAND_DEBUG
        asks for: a normal game prints nothing."""
        return [line for line in self.output().splitlines()
                if line.strip() and not PROTOCOL_LINE.match(line)]

    def crash_report(self):
        """The output around the first sign of a crash, or None."""
        output = self.output()
        for marker in CRASH_MARKERS:
            at = output.find(marker)
            if at >= 0:
                return output[max(0, at - 200):at + 3000]
        return None

    # Windows as the desktop knows them: X ids, or Wayland toplevels

    def windows(self, name_regex):
        return self.desktop.toplevels(self, name_regex)

    def wait_window(self, name_regex, timeout):
        def probe():
            self.require_running()
            return self.windows(name_regex)

        return wait_for(probe, timeout, f"a window named {name_regex!r}")[0]

    def require_running(self):
        status = self.exit_status()
        if status is not None:
            tail = self.output()[-2000:]
            raise CaseFailure(f"the program ended early with status {status}:\n{tail}")

    # Accessibility

    @property
    def bus(self):
        if self._bus is None:
            self._bus = Bus(self.desktop.env)
        return self._bus

    def top_levels(self):
        """The windows on the screen; hidden ones that still exist are left out."""
        app = self.bus.application_of(self.pid)
        shown = []
        for node in app.children() if app else []:
            try:
                if node.showing():
                    shown.append(node)
            except Gone:
                continue
        return shown

    def level_node(self, caption, timeout=5):
        def probe():
            self.require_running()
            for node in self.top_levels():
                try:
                    if node.name() == caption and node.role() not in BOX_ROLES:
                        return node
                except Gone:
                    continue
            return None

        return wait_for(probe, timeout, f"the accessible window {caption!r}")

    def level_window(self, caption, timeout=5):
        """The level window's view; `window` is the desktop's handle of it."""
        window = self.wait_window(f"^{caption}$", timeout)
        node = self.level_node(caption, timeout)
        return LevelView(node, lambda: self.desktop.client_origin(self, window))

    def message_boxes(self):
        boxes = []
        for node in self.top_levels():
            try:
                if node.role() in BOX_ROLES:
                    boxes.append(MessageBox(node))
            except Gone:
                continue
        return boxes

    def wait_message_box(self, text, timeout):
        """The open box whose text is `text`; fails if the program ends first."""

        def probe():
            self.require_running()
            for box in self.message_boxes():
                try:
                    if text in box.texts():
                        return box
                except Gone:
                    continue
            return None

        return wait_for(probe, timeout, f"a message box saying {text!r}", interval=0.05)


class MessageBox:
    def __init__(self, node):
        self.node = node

    def caption(self):
        return self.node.name()

    def texts(self):
        return [n.name() for n in self.node.descendants() if n.role() == "label" and n.name()]

    def buttons(self):
        return {n.name(): n for n in self.node.descendants() if n.role() == "push button"}

    def buttons_left_to_right(self):
        """The buttons' texts as they stand on the screen, and the default one."""
        buttons = sorted((n.extents()[0], n.name(), n.is_default())
                         for n in self.buttons().values())
        defaults = [name for _, name, default in buttons if default]
        return [name for _, name, _ in buttons], defaults

    def press(self, desktop, button_text):
        buttons = self.buttons()
        if button_text not in buttons:
            raise CaseFailure(f"no button {button_text!r}; the box has {sorted(buttons)}")
        desktop.press_button(buttons[button_text])


class LevelView:
    """A level window's labels and balloons as a screen reader sees them.

    Rectangles are in the client area's pixels: where a Wayland compositor
    put the window is not the client's to know, so only offsets from the
    window's own corner are trusted. `to_screen` asks the desktop where the
    client area really is.
    """

    def __init__(self, node, locate):
        self.node = node
        self._locate = locate
        self._origin = None

    def extents(self):
        """(x, y, width, height) of the client area, at (0, 0)."""
        return (0, 0) + tuple(self.node.extents()[2:])

    def to_screen(self, x, y):
        if self._origin is None:
            self.relocate()
        return self._origin[0] + x, self._origin[1] + y

    def relocate(self):
        """Asks the desktop again where the client area is, until it has
        stayed there SETTLE_SECONDS the first time, a moment later on: sway
        was seen to add its title bar above a floating window 0.2 s after
        the window was found, moving the client area 27 px down."""
        hold = SETTLE_SECONDS if self._origin is None else 0.1
        deadline = time.monotonic() + ORIGIN_SECONDS
        origin, since = self._locate(), time.monotonic()
        while time.monotonic() - since < hold:
            if time.monotonic() >= deadline:
                raise CaseFailure(f"the window did not stay in one place for {hold} s in "
                                  f"{ORIGIN_SECONDS} s: last at {origin}")
            time.sleep(0.05)
            now = self._locate()
            if now != origin:
                origin, since = now, time.monotonic()
        self._origin = origin

    def _relative(self, rects):
        left, top = self.node.extents()[:2]
        return [(x - left, y - top, w, h) for x, y, w, h in rects]

    def _labels(self):
        labels = [(r, n.text()) for n, r in
                  zip(*self._children_with_rects(lambda n: n.role() == "label"))]
        if len(labels) != 2:
            raise CaseFailure(f"expected the score and lives labels, found {labels}")
        return sorted(labels)

    def score_and_lives(self):
        """The texts of `Puntaje` (the left label) and `vidas` (the right one)."""
        (_, score), (_, lives) = self._labels()
        for text in (score, lives):
            if not NUMBER.fullmatch(text):
                raise CaseFailure(f"a label reads {text!r}, not a whole number")
        return int(score), int(lives)

    def _children_with_rects(self, keep):
        nodes = [n for n in self.node.children() if keep(n)]
        return nodes, self._relative([n.extents() for n in nodes])

    def balloons(self):
        """Rectangles of the balloons, by design size; globo1 alone is 49 x 33."""
        _, found = self._children_with_rects(lambda n: n.role() != "label")
        return [rect for rect in found if (rect[2], rect[3]) in BALLOON_SIZES.values()]

    def balloon_nodes(self):
        """The balloons' accessible objects: each stays the same balloon while
        the window lives."""
        nodes, found = self._children_with_rects(lambda n: n.role() != "label")
        return [node for node, rect in zip(nodes, found)
                if (rect[2], rect[3]) in BALLOON_SIZES.values()]

    def rectangles_of(self, nodes):
        return self._relative([node.extents() for node in nodes])

    def globo1(self):
        matches = [r for r in self.balloons() if (r[2], r[3]) == BALLOON_SIZES["globo1"]]
        if len(matches) != 1:
            raise CaseFailure(f"expected one balloon of 49 x 33, found {self.balloons()}")
        return matches[0]


def clock_env(env, clock):
    """What runs a program's clock at `clock` times the real one. The
    sanitizers' runtime wants to be the first library loaded, which a
    preloaded one is not; its check of that is turned off."""
    if not os.path.exists(FAKETIME_LIBRARY):
        raise CaseFailure(f"no {FAKETIME_LIBRARY} (Debian: faketime; ./dev installs it)")
    return {"LD_PRELOAD": " ".join(filter(None, [FAKETIME_LIBRARY, env.get("LD_PRELOAD")])),
            "FAKETIME": f"+0 x{clock}",
            "ASAN_OPTIONS": ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                   "verify_asan_link_order=0"]))}


def copy_program(executable, folder):
    """The executable and its picture files copied into `folder`; returns the copy."""
    source = os.path.dirname(executable)
    for name in (os.path.basename(executable), "dibujo.bmp", "Yinyang.wmf", "globobonus.bmp"):
        with open(os.path.join(source, name), "rb") as src:
            data = src.read()
        target = os.path.join(folder, name)
        with open(target, "wb") as dst:
            dst.write(data)
        os.chmod(target, 0o755 if name == os.path.basename(executable) else 0o644)
    return os.path.join(folder, os.path.basename(executable))
