# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""A private desktop for one run: X server, window manager, session bus.

Xvfb picks a free display number itself (-displayfd), so runs in parallel
never share a display, and neither do they share a bus or a runtime folder.
"""

import os
import select
import shutil
import tempfile
import time

from . import processes
from .waits import CaseFailure, wait_for

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024


def _read_line_from(fd, timeout, what):
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise CaseFailure(f"{what} did not start within {timeout} s")
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                raise CaseFailure(f"{what} exited before it was ready")
            data += chunk
    return data.decode().strip()


class XSession:
    def __init__(self, window_manager=True, accessibility=True):
        self.window_manager = window_manager
        self.accessibility = accessibility
        self.children = []
        self.runtime_dir = None
        self.env = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for child in reversed(self.children):
            processes.stop(child)
        self.children.clear()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None

    def _start(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="nubario-x-")
        env = {
            key: value
            for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                           "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER")
        }
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env["HOME"] = self.runtime_dir
        env["XDG_CONFIG_HOME"] = os.path.join(self.runtime_dir, "config")
        env["XDG_CACHE_HOME"] = os.path.join(self.runtime_dir, "cache")
        env["QT_QPA_PLATFORM"] = "xcb"
        env["DISPLAY"] = ":" + self._start_x_server(env)
        if self.accessibility:
            env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(env)
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            env["QT_ACCESSIBILITY"] = "1"
        self.env = env
        if self.window_manager:
            self._start_window_manager()

    def _start_x_server(self, env):
        read_end, write_end = os.pipe()
        try:
            self.children.append(
                processes.spawn(
                    ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                     "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24"],
                    env,
                    pass_fds=(write_end,),
                )
            )
            os.close(write_end)
            write_end = -1
            return _read_line_from(read_end, 15, "Xvfb")
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _start_session_bus(self, env):
        read_end, write_end = os.pipe()
        try:
            self.children.append(
                processes.spawn(
                    ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                    env,
                    pass_fds=(write_end,),
                )
            )
            os.close(write_end)
            write_end = -1
            return _read_line_from(read_end, 15, "dbus-daemon")
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _start_window_manager(self):
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "openbox")
        os.makedirs(config, exist_ok=True)
        self.children.append(processes.spawn(["openbox", "--sm-disable"], self.env))

        def managed():
            out = processes.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env)
            return "window id" in out

        wait_for(managed, 15, "the window manager to take the screen", interval=0.05)
