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


def atoms(env, window, prop):
    """The atom names of an atom-list property such as _NET_WM_STATE."""
    out = processes.run(["xprop", "-id", str(window), prop], env)
    _, _, values = out.partition("=")
    return [v.strip() for v in values.split(",") if v.strip()]


def visible_name(env, window):
    """The window's name as the window manager shows it: its
    _NET_WM_VISIBLE_NAME where it sets one (KWin numbers a second window of
    the same name "name <2>" there), else the client's own _NET_WM_NAME."""
    for prop in ("_NET_WM_VISIBLE_NAME", "_NET_WM_NAME"):
        out = processes.run(["xprop", "-id", str(window), prop], env)
        match = re.search(r'= "(.*)"$', out.strip())
        if match:
            return match.group(1)
    return None


def managed(env, window):
    """Whether a window manager has taken the window on (ICCCM WM_STATE)."""
    out = processes.run(["xprop", "-id", str(window), "WM_STATE"], env)
    return "window state" in out


def size_fixed(env, window):
    """Whether the window's size hints hold it at one size (min = max)."""
    out = processes.run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"], env)
    low = re.search(r"minimum size: (\d+) by (\d+)", out)
    high = re.search(r"maximum size: (\d+) by (\d+)", out)
    return bool(low and high and low.groups() == high.groups())


def resize(env, window, width, height):
    """Asks the window manager to resize the client, as a player's drag does."""
    processes.run(["xdotool", "windowsize", str(window), str(width), str(height)], env)


def work_area(env):
    """(x, y, width, height) where a new window belongs: the primary RandR
    monitor, less what the window manager keeps for panels (_NET_WORKAREA).
    The primary is the monitor marked so, else the one showing the primary
    output (as a monitor set by hand is), else the first."""
    query = processes.run(["xrandr", "--query"], env)
    primary_output = re.search(r"^(\S+) connected primary", query, re.MULTILINE)
    out = processes.run(["xrandr", "--listmonitors"], env)
    monitors = []
    for m in re.finditer(r"^\s*\d+: \+?(\*?)\S+ (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)(.*)$", out,
                         re.MULTILINE):
        shows_primary = primary_output is not None and primary_output.group(1) in m.group(6).split()
        monitors.append((m.group(1) == "*" or shows_primary, *map(int, m.groups()[1:5])))
    if not monitors:
        raise RuntimeError(f"xrandr lists no monitor: {out}")
    primary = next((m for m in monitors if m[0]), monitors[0])
    width, height, left, top = primary[1:]
    out = processes.run(["xprop", "-root", "_NET_WORKAREA"], env)
    match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    if match:
        ax, ay, aw, ah = map(int, match.groups())
        right, bottom = min(left + width, ax + aw), min(top + height, ay + ah)
        left, top = max(left, ax), max(top, ay)
        width, height = right - left, bottom - top
    return left, top, width, height


def transient_for(env, window):
    """The window `window` is a transient of, or None."""
    out = processes.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], env)
    match = re.search(r"window id # (0x[0-9a-f]+)", out)
    return int(match.group(1), 16) if match else None


def focused_window(env):
    """The window with the keyboard focus, or None where no window has it."""
    done = subprocess.run(["xdotool", "getwindowfocus"], env=env, capture_output=True, text=True,
                          timeout=10, stdin=subprocess.DEVNULL)
    # KWin leaves the focus at PointerRoot (1) between two windows; xdotool
    # then fails on the window id 1.
    if done.returncode != 0 and "focused window of 1" in done.stderr:
        return None
    if done.returncode != 0:
        raise RuntimeError(f"xdotool failed ({done.returncode}): {done.stderr.strip()}")
    return int(done.stdout.split()[0]) if done.stdout.split() else None


def stacking(env):
    """The managed windows bottom to top, as the window manager says."""
    out = processes.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], env)
    return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]


def window_name(env, window):
    return processes.run(["xdotool", "getwindowname", str(window)], env).rstrip("\n")


def press(env, x, y, button=1):
    pointer(env, "mousemove", x, y, "click", button)


def pointer(env, *actions):
    """Runs xdotool's pointer commands, e.g. ("mousemove", 10, 20, "mousedown", 1).

    No --sync: it can wait for ever when the pointer is already there. One
    xdotool call sends its commands in order on one connection.
    """
    processes.run(["xdotool", *map(str, actions)], env)


def screenshot(env, path, window=None):
    """Writes a PNG of the whole screen, or of one window's client area."""
    target = "root" if window is None else str(window)
    processes.run(["import", "-window", target, path], env, timeout=30)
