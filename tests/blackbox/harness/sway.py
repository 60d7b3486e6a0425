# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""sway, a tiling compositor, nested in Xvfb and read through its own IPC.

sway refuses to run as root, and the harness runs as root in CI: it runs as
the unprivileged `nobody`, in a runtime folder of its own that it owns. The
program stays root and reaches sway's socket by its absolute path; root's
session bus stays the program's. Where windows are, which floats, which is
focused and how they stack is sway's layout tree (`swaymsg -t get_tree`):
unlike the other Wayland desktops, a case can read what the compositor
decided, not only what the client asked for.
"""

import glob
import json
import os
import pwd
import shutil
import tempfile

from . import processes, x11
from .desktops import WaylandDesktop
from .session import SCREEN_HEIGHT, SCREEN_WIDTH
from .waits import CaseFailure

USER = "nobody"
# The x11 backend's one output, sized as the other desktops' screens; a
# title bar and border on every window, as sway draws by default.
CONFIG = f"""output X11-1 mode {SCREEN_WIDTH}x{SCREEN_HEIGHT} position 0 0
default_border normal
"""
# Native: no X server of sway's own, so the program can only speak Wayland.
NATIVE = "xwayland disable\n"
# sway's X server admits only its own user; root, the harness and the
# program, is let in once it serves, and the file naming its display is
# written only then.
XWAYLAND = ("exec sh -c 'xhost +si:localuser:root >/dev/null && "
            "echo \"$DISPLAY\" > \"$HOME/display.new\" && "
            "mv \"$HOME/display.new\" \"$HOME/display\"'\n")
# What sway logs when wlroots found no display for its X server: sway goes
# on without one, so the display file would never come.
NO_XWAYLAND = "Failed to start Xwayland"
# xdotool's button numbers as sway's seat command names them.
BUTTONS = {1: "button1", 2: "button2", 3: "button3"}


def _views(node):
    """Every window of the tree, depth first, floating ones after the tiled
    ones of their workspace, each in the order sway stacks them."""
    if node.get("pid"):
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from _views(child)


class Sway(WaylandDesktop):
    name = "sway"
    capabilities = frozenset({"pointer", "wayland", "layout"})
    tools = ("Xvfb", "dbus-daemon", "sway", "swaymsg", "grim", "xdotool", "setpriv")

    # Cases whose reading sway does not allow, with why.
    not_for = {
        "balloons_come_back_below_the_real_frame":
            "sway draws its title bar and borders itself and tells the client neither, so "
            "the program cannot know the outer height",
        "right_press_while_left_is_held_pops_the_balloon_under_the_pointer":
            "sway passes on a seat's cursor move made while a button is held only with the "
            "next button event, so the second press lands where the first was",
    }
    config = NATIVE
    _sway_dir = None
    _wayland_display = None

    def _start(self):
        self.start_x_server()
        self.start_session_bus()
        user = pwd.getpwnam(USER)
        self._sway_dir = tempfile.mkdtemp(prefix="nubario-sway-")
        os.chmod(self._sway_dir, 0o700)
        config = os.path.join(self._sway_dir, "config")
        with open(config, "w", encoding="utf-8") as out:
            out.write(CONFIG + self.config)
        for path in (self._sway_dir, config):
            os.chown(path, user.pw_uid, user.pw_gid)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.env["DISPLAY"],
               "XDG_RUNTIME_DIR": self._sway_dir, "HOME": self._sway_dir,
               "WLR_BACKENDS": "x11", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"}
        # The changed user clears the parent-death signal the harness set:
        # setpriv sets it again for sway itself.
        child = self.spawn_logged(
            "sway", ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                     "--clear-groups", "--pdeathsig=KILL", "sway", "-c", config], env)

        def serving():
            sockets = glob.glob(os.path.join(self._sway_dir, "wayland-[0-9]"))
            ipc = glob.glob(os.path.join(self._sway_dir, "sway-ipc.*.sock"))
            if not sockets or not ipc:
                return False
            self.env["SWAYSOCK"] = ipc[0]
            self._wayland_display = sockets[0]
            outputs = json.loads(processes.run(["swaymsg", "-r", "-t", "get_outputs"], self.env))
            return any(o["rect"]["width"] == SCREEN_WIDTH for o in outputs)

        self.wait_started(child, "sway", serving)
        self._serving(child)

    def _serving(self, child):
        """What the program needs beyond sway's socket."""

    def __exit__(self, *args):
        super().__exit__(*args)
        if self._sway_dir:
            shutil.rmtree(self._sway_dir, ignore_errors=True)
            self._sway_dir = None

    def program_env(self):
        env = super().program_env()
        env["WAYLAND_DISPLAY"] = self._wayland_display
        return env

    def _command(self, *commands):
        """sway commands, each a list of words, said in one message: a click
        is one round trip, as a loaded machine makes each long."""
        processes.run(["swaymsg", "; ".join(" ".join(words) for words in commands)], self.env)

    def tree(self):
        return json.loads(processes.run(["swaymsg", "-r", "-t", "get_tree"], self.env))

    def views(self, program):
        """The program's windows in sway's tree, in stacking order."""
        return [v for v in _views(self.tree()) if v["pid"] == program.pid]

    def view(self, program, toplevel):
        """The tree's node of `toplevel`, by its title; the newest of that title."""
        found = [v for v in self.views(program) if v["name"] == toplevel.title]
        if not found:
            raise CaseFailure(f"sway has no window titled {toplevel.title!r}: "
                              f"{[v['name'] for v in self.views(program)]}")
        return max(found, key=lambda v: v["id"])

    def client_origin(self, program, toplevel):
        node = self.view(program, toplevel)
        return (node["rect"]["x"] + node["window_rect"]["x"],
                node["rect"]["y"] + node["window_rect"]["y"])

    def frame(self, program, toplevel):
        """(left, right, top, bottom) sway draws around the client: its title
        bar stands above the node's rectangle."""
        node = self.view(program, toplevel)
        rect, inner = node["rect"], node["window_rect"]
        return (inner["x"], rect["width"] - inner["x"] - inner["width"],
                inner["y"] + node["deco_rect"]["height"],
                rect["height"] - inner["y"] - inner["height"])

    def above(self, program, window, other):
        order = [v["id"] for v in _views(self.tree())]
        first, second = self.view(program, window)["id"], self.view(program, other)["id"]
        return order.index(first) > order.index(second)

    def move(self, x, y):
        self._command(("seat", "seat0", "cursor", "set", str(x), str(y)))

    def press(self, x, y, button=1):
        self.move(x, y)
        self.pointer("click", button)

    def pointer(self, *actions):
        """xdotool's pointer words, said through sway's seat."""
        actions = list(actions)
        commands = []
        while actions:
            word = actions.pop(0)
            if word == "getmouselocation":
                processes.run(["swaymsg", "-t", "get_seats"], self.env)
                continue
            button = BUTTONS[int(actions.pop(0))]
            presses = {"click": ("press", "release"), "mousedown": ("press",),
                       "mouseup": ("release",)}[word]
            commands += [("seat", "seat0", "cursor", press, button) for press in presses]
        if commands:
            self._command(*commands)

    def redraw_pointer(self):
        """sway draws its pointer where the seat command put it."""

    def key(self, name):
        # sway's x11 backend takes the keys of the nested X server.
        processes.run(["xdotool", "key", name], self.env)

    def screenshot(self, path, window=None):
        env = dict(self.env, WAYLAND_DISPLAY=self._wayland_display)
        # With the pointer, as a player sees the screen.
        processes.run(["grim", "-c", path], env, timeout=30)


class SwayXWayland(Sway):
    """sway with the program on its X server, as a program without Qt's
    Wayland plugin runs there. The X server tells the windows' properties;
    sway's tree, not the X server, says where they are and which has the
    focus; input still goes through sway's seat and its nested X server."""

    name = "sway-xwayland"
    capabilities = frozenset({"pointer", "x11", "layout"})
    tools = Sway.tools + ("xhost", "xprop", "xwininfo")
    config = XWAYLAND
    not_for = dict(Sway.not_for, level1_is_centred_with_its_frame=(
        "sway places a floating window itself, whatever the client asks, and centres it "
        "without the 27 px title bar it draws above it: level 1's outer frame stands 12.5 px "
        "above the centre, and sets no _NET_FRAME_EXTENTS to tell the client"),
        level1_at_scale_3_keeps_its_title_bar_on_a_smaller_screen=(
            "sway places a floating window itself, whatever the client asks, and tells no "
            "frame"))
    # sway's X window manager writes _NET_WM_STATE itself with only the
    # states it handles (no SKIP_TASKBAR: it has no task bar), and was seen
    # to drop a box's MODAL and, under load, the credits' FULLSCREEN while
    # it showed them full screen: its tree says what it made of a window.
    keeps_client_states = False
    # wlroots gives its X server only one of :0 to :32, which X servers of
    # other programs on a busy machine were seen to hold all of.
    private_x_sockets = True
    _outer_display = None

    def _serving(self, child):
        path = os.path.join(self._sway_dir, "display")

        def display_named():
            log = self.server_output("sway")
            if NO_XWAYLAND in log:
                said = [line for line in log.splitlines() if "xwayland" in line.lower()]
                raise CaseFailure("sway started without its X server:\n" + "\n".join(said[-4:]))
            return os.path.exists(path)

        self.wait_started(child, "sway", display_named)
        with open(path, encoding="utf-8") as display:
            self._outer_display = self.env["DISPLAY"]
            self.env["DISPLAY"] = display.read().strip()

    def program_env(self):
        env = {k: v for k, v in self.env.items() if k != "SWAYSOCK"}
        env["QT_QPA_PLATFORM"] = "xcb"
        return env

    def toplevels(self, program, title_regex):
        """Mapped X windows sway shows: the X server maps a window some time
        before sway puts it in its tree."""
        shown = {v.get("window") for v in self.views(program)}
        return [w for w in x11.visible_windows(self.env, title_regex, pid=program.pid)
                if w in shown]

    def view(self, program, window):
        found = [v for v in self.views(program) if v.get("window") == window]
        if not found:
            raise CaseFailure(f"sway has no window {window:#x}: "
                              f"{[(v['name'], v.get('window')) for v in self.views(program)]}")
        return found[0]

    def client_size(self, program, window):
        inner = self.view(program, window)["window_rect"]
        return inner["width"], inner["height"]

    def keyboard_focus(self, program):
        focused = [v.get("window") for v in self.views(program) if v["focused"]]
        return focused[0] if focused else None

    def activations(self, program):
        """Not read on X11."""
        return None

    def key(self, name):
        processes.run(["xdotool", "key", name], dict(self.env, DISPLAY=self._outer_display))
