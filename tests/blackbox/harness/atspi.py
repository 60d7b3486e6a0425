# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Reads the program's widgets the way a screen reader does, over AT-SPI.

Labels and message boxes are real Qt widgets, so their texts, roles and
positions are published on the accessibility bus; this is the one reliable
way to read the score, the lives and the boxes' texts from outside.
"""

from .dbus import Connection, DBusError

_ACCESSIBLE = "org.a11y.atspi.Accessible"
_STATE_SHOWING = 25
_STATE_IS_DEFAULT = 39
# AtspiRole numbers, named as libatspi (and so Orca) names them; the
# toolkit's own GetRoleName may differ ("graphic" for an image).
ROLES = {2: "alert", 16: "dialog", 20: "filler", 23: "frame", 27: "image", 29: "label",
         43: "push button"}
_REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
_REGISTRY_OBJECT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")


class Gone(Exception):
    """The object left the bus (its window closed) while being read."""


class Bus:
    def __init__(self, env):
        session = Connection(env["DBUS_SESSION_BUS_ADDRESS"])
        try:
            # Asking for the address starts the accessibility bus if need be.
            self.address = session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                        "GetAddress")[0]
        finally:
            session.close()
        self.connection = Connection(self.address)

    def call(self, dest, path, interface, method, signature="", *args):
        try:
            return self.connection.call(dest, path, interface, method, signature, args)
        except DBusError as error:
            raise Gone(str(error)) from None

    def get(self, dest, path, interface, prop):
        return self.call(dest, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                         interface, prop)[0]

    def listen_for_text_changes(self):
        """From now on, keeps the text changes programs announce.

        Programs send AT-SPI events only while some listener has registered
        for them, as a screen reader does at its start.
        """
        self.call(*_REGISTRY_OBJECT, "org.a11y.atspi.Registry", "RegisterEvent", "sass",
                  "object:text-changed", [], "")
        self.connection.add_match(
            "type='signal',interface='org.a11y.atspi.Event.Object',member='TextChanged'")

    def text_changes(self, seconds):
        """The text changes announced within `seconds`: (sender, path, kind, text),
        kind "insert" or "delete"."""
        return [(s.sender, s.path, s.values[0], s.values[3])
                for s in self.connection.wait_signals(seconds)
                if s.member == "TextChanged"]

    def application_of(self, pid):
        """The accessible root of process `pid`, or None while it has none."""
        for dest, path in self.call(*_REGISTRY, _ACCESSIBLE, "GetChildren")[0]:
            try:
                owner = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s", dest)
            except Gone:
                continue
            if owner[0] == pid:
                return Node(self, dest, path)
        return None


class Node:
    def __init__(self, bus, dest, path):
        self.bus, self.dest, self.path = bus, dest, path

    def name(self):
        return self.bus.get(self.dest, self.path, _ACCESSIBLE, "Name")

    def standard_role(self):
        """The role's AT-SPI name, as a screen reader sees it."""
        number = self.bus.call(self.dest, self.path, _ACCESSIBLE, "GetRole")[0]
        return ROLES.get(number, f"role {number}")

    def role(self):
        return self.bus.call(self.dest, self.path, _ACCESSIBLE, "GetRoleName")[0]

    def text(self):
        """All of its text, through the Text interface."""
        return self.bus.call(self.dest, self.path, "org.a11y.atspi.Text", "GetText", "ii", 0, -1)[0]

    def _state(self, bit):
        words = self.bus.call(self.dest, self.path, _ACCESSIBLE, "GetState")[0]
        return bool(words[bit // 32] >> (bit % 32) & 1)

    def showing(self):
        """Whether it is on the screen: hidden widgets stay on the bus."""
        return self._state(_STATE_SHOWING)

    def is_default(self):
        """Whether Return chooses it: the default button of a box."""
        return self._state(_STATE_IS_DEFAULT)

    def do_action(self, index):
        """Runs the object's action `index`, as a screen reader does (a
        button's first action presses it)."""
        done = self.bus.call(self.dest, self.path, "org.a11y.atspi.Action", "DoAction", "i",
                             index)[0]
        if not done:
            raise Gone(f"{self.path} refused its action {index}")

    def extents(self):
        """(x, y, width, height) on the screen."""
        return tuple(self.bus.call(self.dest, self.path, "org.a11y.atspi.Component",
                                   "GetExtents", "u", 0)[0])

    def children(self):
        return [Node(self.bus, d, p)
                for d, p in self.bus.call(self.dest, self.path, _ACCESSIBLE, "GetChildren")[0]]

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def __repr__(self):
        return f"Node({self.path})"
