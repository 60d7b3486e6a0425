# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""What every private desktop of a run has: a 0700 runtime folder that is
also its home, a clean environment, a session bus, children that end with it.

Servers that print their address are read through a pipe with a deadline; a
server that does not come up fails the run with its name, it never skips.
"""

import os
import random
import re
import select
import shutil
import tempfile
import time

from . import processes
from .waits import CaseFailure, wait_for

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
START_SECONDS = 30
# wlroots gives sway's X server the first free display of :0 to :32 and
# tries no other, and an Xvfb left to choose takes the lowest free one: the
# harness's own X servers are numbered above that range, so that sway under
# XWayland finds a free display however many desktops run beside it.
X_DISPLAYS = range(33, 1024)
# Where an X server claims its display: the lock file, its socket file, and
# on Linux the abstract socket of the same name.
X_LOCK = "/tmp/.X{}-lock"
X_SOCKET = "/tmp/.X11-unix/X{}"
# Displays tried before the start fails: each lost only a race.
START_TRIES = 20
# What the harness's own shell may carry that would point the run at
# another desktop.
_FOREIGN = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_DEBUG", "DBUS_SESSION_BUS_ADDRESS",
            "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XAUTHORITY", "SESSION_MANAGER",
            "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION", "QT_SCALE_FACTOR")


def _read_line_from(fd, deadline, what):
    """The first line written to `fd`, or None when its writer closed it
    first."""
    data = b""
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise CaseFailure(f"{what} did not start within {START_SECONDS} s")
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                return None
            data += chunk
    return data.decode().strip()


def _free_x_displays():
    """The numbers of X_DISPLAYS nothing claims now, from a random one on, so
    that desktops started together seldom try the same."""
    with open("/proc/net/unix", encoding="utf-8") as sockets:
        abstract = {int(n) for n in re.findall(r"@/tmp/\.X11-unix/X(\d+)$", sockets.read(),
                                               re.MULTILINE)}
    start = random.randrange(len(X_DISPLAYS))
    for number in [*X_DISPLAYS[start:], *X_DISPLAYS[:start]]:
        if number not in abstract and not any(
                os.path.exists(path.format(number)) for path in (X_LOCK, X_SOCKET)):
            yield number


class Session:
    """Base of the desktops: subclasses start their servers in `_start`."""

    # Case names a desktop cannot read whatever its capabilities, each with
    # the reason.
    not_for = {}
    # The X server's one screen: width, height and bits per pixel.
    x_screen = (SCREEN_WIDTH, SCREEN_HEIGHT, 24)
    # Capabilities of a variant desktop that only the cases needing one of
    # them run on: the others would only repeat their plain desktop's runs.
    exclusive = frozenset()
    # Whether the window manager keeps the states an X client asks for
    # (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_MODAL) when it writes the
    # property itself.
    keeps_client_states = True
    # Whether the run needs X displays no other program of the machine may
    # hold (see run_case.py, in_private_x_sockets).
    private_x_sockets = False

    def __init__(self):
        self.children = []
        self.runtime_dir = None
        self.env = None
        self.logs = {}

    def __enter__(self):
        try:
            self.runtime_dir = tempfile.mkdtemp(prefix="nubario-desktop-")
            os.chmod(self.runtime_dir, 0o700)
            self.env = self._base_env()
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for child in reversed(self.children):
            processes.stop(child)
        self.children.clear()
        for log in self.logs.values():
            log.close()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            self.runtime_dir = None

    def _base_env(self):
        env = {key: value for key, value in os.environ.items() if key not in _FOREIGN}
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env["HOME"] = self.runtime_dir
        env["XDG_CONFIG_HOME"] = os.path.join(self.runtime_dir, "config")
        env["XDG_CACHE_HOME"] = os.path.join(self.runtime_dir, "cache")
        return env

    def _start(self):
        raise NotImplementedError

    def spawn_logged(self, name, argv, env=None):
        """Starts a server whose output is kept for the report of a failed run."""
        log = open(os.path.join(self.runtime_dir, f"{name}.log"), "wb")
        self.logs[name] = log
        child = processes.spawn(argv, env or self.env, stdout=log, stderr=log)
        self.children.append(child)
        return child

    def server_output(self, name):
        path = os.path.join(self.runtime_dir or "", f"{name}.log")
        if not os.path.exists(path):
            return ""
        self.logs[name].flush()
        with open(path, "rb") as log:
            return log.read().decode(errors="replace")

    def wait_started(self, child, name, probe):
        """Waits for `probe` to say `name` serves; fails loudly when it dies."""

        def ready():
            if child.poll() is not None:
                tail = self.server_output(name)[-1500:]
                raise CaseFailure(f"{name} exited with status {child.returncode}:\n{tail}")
            return probe()

        wait_for(ready, START_SECONDS, f"{name} to start", interval=0.05)

    def start_x_server(self):
        """An Xvfb on a display of X_DISPLAYS. One that another server claimed
        between the look and the start exits at once: the next is tried."""
        deadline = time.monotonic() + START_SECONDS
        for _, number in zip(range(START_TRIES), _free_x_displays()):
            if self._try_x_server(number, deadline):
                self.env["DISPLAY"] = f":{number}"
                return
        raise CaseFailure(f"Xvfb could not claim a free display of :{X_DISPLAYS.start} to "
                          f":{X_DISPLAYS.stop - 1} in {START_TRIES} tries")

    def _try_x_server(self, number, deadline):
        read_end, write_end = os.pipe()
        try:
            server = processes.spawn(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-nolisten", "tcp",
                 "-noreset", "-screen", "0", "{}x{}x{}".format(*self.x_screen)],
                self.env,
                pass_fds=(write_end,),
            )
            self.children.append(server)
            os.close(write_end)
            write_end = -1
            if _read_line_from(read_end, deadline, "Xvfb") is not None:
                return True
            self.children.remove(server)
            processes.stop(server)
            return False
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def start_session_bus(self):
        """The bus AT-SPI and the compositors need; accessibility on for Qt."""
        read_end, write_end = os.pipe()
        try:
            self.children.append(
                processes.spawn(
                    ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                    self.env,
                    pass_fds=(write_end,),
                )
            )
            os.close(write_end)
            write_end = -1
            address = _read_line_from(read_end, time.monotonic() + START_SECONDS,
                                      "dbus-daemon")
            if address is None:
                raise CaseFailure("dbus-daemon exited before it was ready")
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
