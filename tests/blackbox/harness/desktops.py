# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""The desktops a case can run on, and what each lets a case do.

Capabilities a case may need:
  pointer  a pointer the harness moves and clicks (weston's headless
           backend has no input devices at all)
  x11      windows with X properties, placed by the client where it asks
  wayland  the client's own protocol log
  x cursor the client's pointer image is shown as the X server's cursor
           (a compositor nested in an X server), which screenshots leave out
  monitors two RandR monitors on one X screen, the primary not at (0, 0)
  depth 16 an X server of 16 bits per pixel
  panel    a panel that keeps part of the screen out of the work area
  shown names  the captions as a Wayland compositor shows them (KWin's
           scripts); on X11 they are read from the window manager's property
  layout   the compositor's own word on where each window is, whether it
           floats or is full screen, which has the focus (sway's tree)
Every desktop has the session bus, so the program is read over AT-SPI on all.
"""

import os
import shutil
import subprocess
import tempfile
import time

from . import processes, x11
from .session import SCREEN_HEIGHT, SCREEN_WIDTH, Session
from .waits import ANSWER_SECONDS, CaseFailure, DesktopFailure, wait_for
from .wayland import ProtocolLog

WAYLAND_SOCKET = "nubario-0"
# Where mutter puts a first window: the search for it starts there.
PLACEMENT_GUESS = (360, 270)
# How long a point may take to reach the client as an enter or a motion
# while the search probes places the window may not cover.
POINTER_REPLY_SECONDS = 0.3
# Over the located window a reply is certain, only slow: under a loaded
# machine or the sanitizers the client was seen to take longer than the
# search's wait, so a step waits this long before it is tried again.
STEER_REPLY_SECONDS = 3.0
# How long the client must be told nothing more of the pointer before the
# last place it was told is taken as where the pointer rests.
SETTLE_SECONDS = 0.06
# Nearby points tried at one place before the search moves on.
POINTER_PROBES = 6
# Surface corners in a row that must agree before one is trusted.
AGREEING = 3


class X11Desktop(Session):
    capabilities = frozenset({"pointer", "x11"})
    window_manager = None
    tools = ("Xvfb", "dbus-daemon", "xdotool", "xwininfo", "xprop", "import")

    def _start(self):
        self.start_x_server()
        self.start_session_bus()
        self._start_window_manager()

    def _start_window_manager(self):
        raise NotImplementedError

    def _wait_managed(self, child, name):
        def managed():
            out = processes.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env)
            return "window id" in out

        self.wait_started(child, name, managed)

    def program_env(self):
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        return env

    def toplevels(self, program, title_regex):
        return x11.visible_windows(self.env, title_regex, pid=program.pid)

    def work_area(self):
        return x11.work_area(self.env)

    def client_origin(self, program, window):
        geometry = x11.client_geometry(self.env, window)
        return geometry.x, geometry.y

    def client_size(self, program, window):
        geometry = x11.client_geometry(self.env, window)
        return geometry.width, geometry.height

    def frame(self, program, window):
        """(left, right, top, bottom) the window manager says it drew, or None."""
        return x11.frame_extents(self.env, window)

    def press(self, x, y, button=1):
        x11.press(self.env, x, y, button)

    def move(self, x, y):
        x11.pointer(self.env, "mousemove", x, y)

    def pointer(self, *actions):
        x11.pointer(self.env, *actions)

    def press_button(self, node):
        x, y, w, h = node.extents()
        self.press(x + w // 2, y + h // 2)

    def key(self, name):
        x11.pointer(self.env, "key", name)

    def keyboard_focus(self, program):
        return x11.focused_window(self.env)

    def above(self, program, window, other):
        """Whether `window` is stacked over `other`; None where it cannot be read."""
        order = x11.stacking(self.env)
        if window not in order or other not in order:
            return False
        return order.index(window) > order.index(other)

    def activations(self, program):
        """Windows the program asked to activate: not read on X11."""
        return None

    def screenshot(self, path, window=None):
        x11.screenshot(self.env, path, window)


class Openbox(X11Desktop):
    name = "openbox"
    tools = X11Desktop.tools + ("openbox",)

    def _start_window_manager(self):
        os.makedirs(os.path.join(self.env["XDG_CONFIG_HOME"], "openbox"), exist_ok=True)
        self._wait_managed(self.spawn_logged("openbox", ["openbox", "--sm-disable"]), "openbox")


class OpenboxTwoMonitors(Openbox):
    """Two RandR monitors on one X screen, as a laptop beside a larger
    screen: a 1024 x 768 one at (0, 0) and the primary, 1280 x 1024, at its
    right. Xinerama would give Qt one monitor."""

    name = "openbox-two-monitors"
    capabilities = Openbox.capabilities | {"monitors"}
    exclusive = frozenset({"monitors"})
    x_screen = (2304, 1024, 24)
    tools = Openbox.tools + ("xrandr",)
    monitors = (("LEFT", "1024/270x768/203+0+0", "none"),
                ("RIGHT", "1280/338x1024/270+1024+0", "screen"))

    def _start(self):
        # The monitors last as long as the server does not reset (-noreset).
        self.start_x_server()
        for name, geometry, output in self.monitors:
            processes.run(["xrandr", "--setmonitor", name, geometry, output], self.env)
        processes.run(["xrandr", "--output", "screen", "--primary"], self.env)
        self.start_session_bus()
        self._start_window_manager()


class OpenboxDepth16(Openbox):
    """An X server of 16 bits per pixel, as some thin clients and remote
    desktops still are."""

    name = "openbox-depth-16"
    capabilities = Openbox.capabilities | {"depth 16"}
    exclusive = frozenset({"depth 16"})
    x_screen = (SCREEN_WIDTH, SCREEN_HEIGHT, 16)


class IceWM(X11Desktop):
    """IceWM with its task bar along the bottom: a work area smaller than
    the screen (1280 x 998)."""

    name = "icewm"
    capabilities = X11Desktop.capabilities | {"panel"}
    exclusive = frozenset({"panel"})
    tools = X11Desktop.tools + ("icewm-session",)

    def _start_window_manager(self):
        self._wait_managed(self.spawn_logged("icewm", ["icewm-session"]), "icewm")


class MutterX11(X11Desktop):
    """GNOME's window manager on X11, as on GNOME's Xorg session."""

    name = "mutter-x11"
    tools = X11Desktop.tools + ("mutter",)

    def _start_window_manager(self):
        child = self.spawn_logged("mutter", ["mutter", "--x11", "--replace", "--sm-disable"])
        self._wait_managed(child, "mutter")


class KWinX11(X11Desktop):
    """KDE Plasma's window manager on X11, as on Plasma's X11 session."""

    name = "kwin-x11"
    tools = X11Desktop.tools + ("kwin_x11",)

    def _start_window_manager(self):
        self._wait_managed(self.spawn_logged("kwin", ["kwin_x11", "--replace"]), "kwin")


class WaylandDesktop(Session):
    """A compositor the program speaks Wayland to, with its protocol logged."""

    def program_env(self):
        env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        env["WAYLAND_DISPLAY"] = WAYLAND_SOCKET
        env["QT_QPA_PLATFORM"] = "wayland"
        env["WAYLAND_DEBUG"] = "client"
        return env

    def _wait_socket(self, child, name):
        socket = os.path.join(self.runtime_dir, WAYLAND_SOCKET)
        self.wait_started(child, name, lambda: os.path.exists(socket))

    def protocol(self, program):
        if program.protocol is None:
            program.protocol = ProtocolLog(program.log_path)
        return program.protocol.update()

    def toplevels(self, program, title_regex):
        return [t for t in self.protocol(program).alive(title_regex) if t.mapped]

    def client_size(self, program, toplevel):
        return tuple(program.level_node(toplevel.title).extents()[2:])

    def frame(self, program, toplevel):
        """(left, right, top, bottom) between the window geometry the client
        declared (decorations included) and its client area, or None."""
        self.protocol(program)
        if toplevel.window_geometry is None or toplevel.opaque is None:
            return None
        gx, gy, gw, gh = toplevel.window_geometry
        cx, cy, cw, ch = toplevel.opaque
        return cx - gx, gx + gw - cx - cw, cy - gy, gy + gh - cy - ch

    def keyboard_focus(self, program):
        focus = self.protocol(program).keyboard_focus
        return focus[-1] if focus else None

    def above(self, program, window, other):
        """A client is not told the stacking order."""
        return None

    def activations(self, program):
        return list(self.protocol(program).activations)

    def press_button(self, node):
        # Where the compositor put a box is not the client's to know: the
        # button is pressed the way a screen reader presses it.
        node.do_action(0)


class MutterWayland(WaylandDesktop):
    """GNOME's compositor nested in Xvfb: the X pointer becomes its pointer,
    and the Xvfb root shows what it composes."""

    name = "mutter-wayland"
    capabilities = frozenset({"pointer", "wayland"})
    tools = ("Xvfb", "dbus-daemon", "mutter", "xdotool", "xwininfo", "import")

    # (program, toplevel, surface corner) of the window last found by pointing
    _located = None
    # The screen point the last steered move reached
    _moved_to = None

    def _start(self):
        self.start_x_server()
        self.start_session_bus()
        env = dict(self.env)
        env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}"
        child = self.spawn_logged(
            "mutter", ["mutter", "--nested", "--wayland", "--no-x11", "--sm-disable",
                       f"--wayland-display={WAYLAND_SOCKET}"], env)
        self._wait_socket(child, "mutter")

        def stage_shown():
            # Its stage is the one top-level window on the X server.
            tree = processes.run(["xwininfo", "-root", "-children"], self.env)
            return f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}+0+0" in tree

        self.wait_started(child, "mutter", stage_shown)

    def client_origin(self, program, toplevel):
        """Found by pointing: where the client says the pointer is in its
        surface, less where the pointer is on the screen, gives the surface's
        corner; its opaque client rectangle lies inside at the offset it
        declared. Each place is the one the client is told once the pointer
        rests, and three in a row must agree."""
        start = PLACEMENT_GUESS
        probes = sorted(((x, y) for x in range(60, SCREEN_WIDTH, 100)
                         for y in range(60, SCREEN_HEIGHT, 100)),
                        key=lambda p: abs(p[0] - start[0]) + abs(p[1] - start[1]))
        candidates = []
        for x, y in probes:
            for step in range(POINTER_PROBES):
                px, py = x + 3 * step, y + 2 * step
                told = self._settled(program, lambda: self._warp(px, py))
                if told is None or told[0] is not toplevel:
                    break
                candidates.append((round(px - told[1]), round(py - told[2])))
                if len(candidates) >= AGREEING and len(set(candidates[-AGREEING:])) == 1:
                    self._located = program, toplevel, candidates[-1]
                    dx, dy = toplevel.client_offset()
                    origin = candidates[-1][0] + dx, candidates[-1][1] + dy
                    print(f"{toplevel}: client area at {origin} (surface corners seen "
                          f"{candidates})")
                    return origin
        raise CaseFailure(f"the pointer found {toplevel} nowhere on the screen; surface "
                          f"corners seen: {candidates}")

    def _warp(self, x, y, step=1):
        # mutter passes on no motion of an absolute jump after the first, but
        # does pass on a relative step: the pointer lands by one.
        self.pointer("mousemove", x - step, y, "mousemove_relative", "--", step, 0)

    def _settled(self, program, act, within=POINTER_REPLY_SECONDS, quiet=SETTLE_SECONDS):
        """Does `act`; the last (toplevel, x, y) the client is told once no
        more comes for `quiet` seconds, or None if nothing comes within
        `within` (or the last told by then, if it keeps coming). mutter was
        seen to tell the client first where the pointer was before the warp,
        then where the warp put it: the first word alone is a step behind,
        and steering by it made mutter stop telling the client anything."""
        count = len(self.protocol(program).pointer_positions)
        act()
        deadline = time.monotonic() + within
        changed = None
        while True:
            now = time.monotonic()
            positions = self.protocol(program).pointer_positions
            if len(positions) != count:
                count, changed = len(positions), now
            if changed is not None and (now - changed >= quiet or now >= deadline):
                return positions[-1]
            if now >= deadline:
                return None
            time.sleep(0.005)

    def press(self, x, y, button=1):
        self.move(x, y)
        self.pointer("click", button)

    def move(self, x, y):
        """Moves the pointer and, over the located window, steers it until the
        client has been told it is at the point: a button then acts there.
        mutter's pointer can trail the X pointer by a pixel or more, so the
        client's word, not the X server's, says where it is."""
        if self._located is None:
            self._warp(x, y)
            return
        program, toplevel, (left, top) = self._located
        target = (x - left, y - top)

        def over(told):
            return told[0] is toplevel

        # Steered by warps, not by relative steps: mutter was seen to send the
        # client a leave after a relative step of a few pixels, and nothing
        # for the steps after it.
        def steer():
            told = self._settled(program, lambda: self._warp(*aim), STEER_REPLY_SECONDS)
            return told if told is not None and over(told) else None

        aim = (x, y)
        told = steer()
        for _ in range(POINTER_PROBES):
            if told is not None:
                at = (round(told[1]), round(told[2]))
                if at == target:
                    self._moved_to = (x, y)
                    return
                aim = (aim[0] + target[0] - at[0], aim[1] + target[1] - at[1])
            told = steer()
        heard = self.protocol(program).pointer_positions[-5:]
        raise DesktopFailure(f"{toplevel} was not told the pointer moved to {target} in its "
                             f"surface; last told {told}; the client's last pointer events "
                             f"{heard}")

    def redraw_pointer(self):
        """mutter was seen to go on drawing its pointer where the search had
        left it, though the client had been told the pointer's new place,
        until the pointer moved again. A warp away, told to the client, then
        steering back until the client is told the old place, has it drawn
        where the client is told it is."""
        program, toplevel, _ = self._located
        _, x, y = self.protocol(program).pointer_positions[-1]
        left = (round(x), round(y))
        sx, sy = self._moved_to

        def away(told):
            return told[0] is toplevel and (round(told[1]), round(told[2])) != left

        told = self._settled(program, lambda: self._warp(sx + 3, sy), STEER_REPLY_SECONDS)
        if told is None or not away(told):
            raise DesktopFailure(f"{toplevel} was not told the pointer left {left}")
        self.move(sx, sy)

    def pointer(self, *actions):
        x11.pointer(self.env, *actions)

    def key(self, name):
        # The nested compositor takes the keys its X window is sent.
        x11.pointer(self.env, "key", name)

    def screenshot(self, path, window=None):
        x11.screenshot(self.env, path)


class KWinWayland(MutterWayland):
    """KDE Plasma's compositor nested in Xvfb, driven as nested mutter is:
    the X pointer over its window becomes its pointer.

    The packaged kwin_wayland carries the file capability cap_sys_resource,
    which a container's bounding set may lack: exec then fails with EPERM
    before KWin runs. A copy has no capability (cp drops it); KWin only
    uses it to raise its own scheduling limits."""

    name = "kwin-wayland"
    # Scripts given to KWin so far.
    _script_count = 0
    capabilities = frozenset({"pointer", "wayland", "x cursor", "shown names"})
    tools = ("Xvfb", "dbus-daemon", "dbus-send", "kwin_wayland", "xdotool", "xwininfo", "import")
    not_for = {
        "balloons_come_back_below_the_real_frame":
            "KWin draws its title bar itself (server-side decorations) and tells the client "
            "not its size, so the program cannot know the outer height",
    }

    def _start(self):
        self.start_x_server()
        self.start_session_bus()
        binary = os.path.join(self.runtime_dir, "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), binary)
        os.chmod(binary, 0o755)
        child = self.spawn_logged(
            "kwin", [binary, f"--x11-display={self.env['DISPLAY']}",
                     f"--socket={WAYLAND_SOCKET}", f"--width={SCREEN_WIDTH}",
                     f"--height={SCREEN_HEIGHT}", "--no-lockscreen", "--no-global-shortcuts"],
            # What its scripts print, for shown_names.
            dict(self.env, QT_LOGGING_RULES="kwin_scripting.debug=true"))
        self._wait_socket(child, "kwin")

        def window_shown():
            tree = processes.run(["xwininfo", "-root", "-children"], self.env)
            return f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}+0+0" in tree

        self.wait_started(child, "kwin", window_shown)


    def shown_names(self, program):
        """The windows' captions as KWin shows them ("caption <2>" for a
        second of one caption), read by a KWin script it is given over
        D-Bus, which prints them to KWin's output."""
        self._script_count += 1
        marker = f"shown-{self._script_count}"
        script = os.path.join(self.runtime_dir, f"{marker}.js")
        with open(script, "w", encoding="utf-8") as out:
            out.write("var windows = workspace.clientList();\n"
                      "for (var i = 0; i < windows.length; ++i)\n"
                      f"    print('{marker}:' + windows[i].caption);\n")
        for args in (["/Scripting", "org.kde.kwin.Scripting.loadScript", f"string:{script}",
                      f"string:{marker}"], ["/Scripting", "org.kde.kwin.Scripting.start"]):
            processes.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                           *args], self.env)

        def printed():
            lines = self.server_output("kwin").splitlines()
            return [line.split(f"{marker}:", 1)[1] for line in lines if f"{marker}:" in line]

        return wait_for(printed, ANSWER_SECONDS, "KWin's script to print the captions")


class Weston(WaylandDesktop):
    """weston's headless backend: no input devices, screenshots on request."""

    name = "weston"
    capabilities = frozenset({"wayland"})
    tools = ("dbus-daemon", "weston", "weston-screenshooter")

    def _start(self):
        self.start_session_bus()
        child = self.spawn_logged(
            "weston", ["weston", "--backend=headless-backend.so", "--use-pixman",
                       f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}",
                       f"--socket={WAYLAND_SOCKET}", "--idle-time=0", "--debug"])
        self._wait_socket(child, "weston")

    def screenshot(self, path, window=None):
        # The shooter names its file itself, in the folder it runs in.
        folder = tempfile.mkdtemp(prefix="shot-", dir=self.runtime_dir)
        env = dict(self.env, WAYLAND_DISPLAY=WAYLAND_SOCKET)
        done = subprocess.run(["weston-screenshooter"], cwd=folder, env=env, timeout=30,
                              capture_output=True, text=True, stdin=subprocess.DEVNULL)
        shots = os.listdir(folder)
        if done.returncode != 0 or len(shots) != 1:
            raise RuntimeError(f"weston-screenshooter failed ({done.returncode}): "
                               f"{done.stderr.strip()}")
        shutil.move(os.path.join(folder, shots[0]), path)
        os.rmdir(folder)


# sway builds on WaylandDesktop above.
from .sway import Sway, SwayXWayland  # noqa: E402  pylint: disable=wrong-import-position

DESKTOPS = {desktop.name: desktop
            for desktop in (Openbox, OpenboxTwoMonitors, OpenboxDepth16, IceWM, MutterX11, KWinX11,
                            MutterWayland, KWinWayland, Weston, Sway, SwayXWayland)}
