"""Reads the program's widgets the way a screen reader does, over AT-SPI.

Labels and message boxes are real Qt widgets, so their texts, roles and
positions are published on the accessibility bus; this is the one reliable
way to read the score, the lives and the boxes' texts from outside.
"""

import json
import subprocess

from . import processes

_ACCESSIBLE = "org.a11y.atspi.Accessible"
_STATE_SHOWING = 25
_REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")


class Gone(Exception):
    """The object left the bus (its window closed) while being read."""


class Bus:
    def __init__(self, env):
        out = processes.run(
            ["busctl", "--address=" + env["DBUS_SESSION_BUS_ADDRESS"], "--json=short", "call",
             "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"],
            env,
        )
        self.address = json.loads(out)["data"][0]
        self.env = env

    def _busctl(self, *args):
        done = subprocess.run(
            ["busctl", "--address=" + self.address, "--json=short", *args],
            env=self.env, capture_output=True, text=True, timeout=10,
            stdin=subprocess.DEVNULL,
        )
        if done.returncode != 0:
            raise Gone(done.stderr.strip())
        return json.loads(done.stdout)["data"]

    def call(self, dest, path, interface, method, signature=None, *args):
        extra = [signature, *map(str, args)] if signature else []
        return self._busctl("call", dest, path, interface, method, *extra)

    def get(self, dest, path, interface, prop):
        return self._busctl("get-property", dest, path, interface, prop)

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

    def role(self):
        return self.bus.call(self.dest, self.path, _ACCESSIBLE, "GetRoleName")[0]

    def showing(self):
        """Whether it is on the screen: hidden widgets stay on the bus."""
        words = self.bus.call(self.dest, self.path, _ACCESSIBLE, "GetState")[0]
        return bool(words[_STATE_SHOWING // 32] >> (_STATE_SHOWING % 32) & 1)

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
