# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""What the X server shows: windows by name, their geometry, input, screenshots."""

import re
import subprocess

from . import processes


def visible_windows(env, name_regex=None, pid=None):
    """Ids of mapped windows whose WM_NAME matches `name_regex` (anchored by
    the caller) and/or that belong to process `pid`."""
    # Without --all, xdotool matches any one of the conditions.
    argv = ["xdotool", "search", "--all", "--onlyvisible"]
    if pid is not None:
        argv += ["--pid", str(pid)]
    if name_regex is not None:
        argv += ["--name", name_regex]
    else:
        argv += ["--name", ""]
    done = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=10,
                          stdin=subprocess.DEVNULL)
    # xdotool exits with 1 when nothing matches.
    return [int(line) for line in done.stdout.split()]


class Geometry:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y}"


def client_geometry(env, window):
    """The client area of `window` on the screen, frame excluded."""
    out = processes.run(["xwininfo", "-id", str(window)], env)

    def field(label):
        return int(re.search(rf"{label}:\s+(-?\d+)", out).group(1))

    return Geometry(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                    field("Width"), field("Height"))


def frame_extents(env, window):
    """(left, right, top, bottom) the window manager drew around `window`, or None."""
    out = processes.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env)
    match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    return tuple(int(v) for v in match.groups()) if match else None


def skips_task_bar(env, window):
    """Whether task bars leave `window` out: skip-taskbar state or a utility window."""
    out = processes.run(["xprop", "-id", str(window), "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"],
                        env)
    return "_NET_WM_STATE_SKIP_TASKBAR" in out or "_NET_WM_WINDOW_TYPE_UTILITY" in out


def window_name(env, window):
    return processes.run(["xdotool", "getwindowname", str(window)], env).rstrip("\n")


def press(env, x, y, button=1):
    # No --sync: it can wait for ever when the pointer is already there. One
    # xdotool call sends the move and the click in order on one connection.
    processes.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], env)


def screenshot(env, path, window=None):
    """Writes a PNG of the whole screen, or of one window's client area."""
    target = "root" if window is None else str(window)
    processes.run(["import", "-window", target, path], env, timeout=30)
