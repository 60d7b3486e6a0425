#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
"""Prints what a screen reader finds in the running game, for comparing two
builds line by line:

    tools/accessibility_tree.py build/bin/nubario [DESKTOP]

The program runs on a private desktop (openbox unless told otherwise). For
the credits screen and level 1: every object's role, name, states,
interfaces, text and rectangle (a balloon's by its size only, as it moves),
what lies at a few points, then the first text changes of the score and the
lives in the order they were announced.
"""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "blackbox"))

from harness.atspi import Bus  # noqa: E402
from harness.desktops import DESKTOPS  # noqa: E402
from harness.game import BALLOON_SIZES, Program  # noqa: E402
from harness.waits import wait_for  # noqa: E402

ACCESSIBLE = "org.a11y.atspi.Accessible"
# AtspiStateType, by number.
STATE_NAMES = ('invalid', 'active', 'armed', 'busy', 'checked', 'collapsed', 'defunct', 'editable', 'enabled', 'expandable', 'expanded', 'focusable', 'focused', 'has-tooltip', 'horizontal', 'iconified', 'modal', 'multi-line', 'multiselectable', 'opaque', 'pressed', 'resizable', 'selectable', 'selected', 'sensitive', 'showing', 'single-line', 'stale', 'transient', 'vertical', 'visible', 'manages-descendants', 'indeterminate', 'required', 'truncated', 'animated', 'invalid-entry', 'supports-autocompletion', 'selectable-text', 'is-default', 'visited')


def states(node):
    words = node.bus.call(node.dest, node.path, ACCESSIBLE, "GetState")[0]
    bits = [bit for bit in range(64) if words[bit // 32] >> (bit % 32) & 1]
    return ",".join(STATE_NAMES[bit] if bit < len(STATE_NAMES) else str(bit) for bit in bits)


def interfaces(node):
    return ",".join(sorted(name.rsplit(".", 1)[-1] for name in
                           node.bus.call(node.dest, node.path, ACCESSIBLE, "GetInterfaces")[0]))


def describe(node, origin, depth):
    x, y, w, h = node.extents()
    sizes = set(BALLOON_SIZES.values())
    where = f"size {w}x{h}" if (w, h) in sizes and node.standard_role() == "image" else \
        f"at {x - origin[0]},{y - origin[1]} size {w}x{h}"
    line = (f"{'  ' * depth}{node.standard_role()} ({node.role()}) {node.name()!r} "
            f"states [{states(node)}] interfaces [{interfaces(node)}] {where}")
    if "Text" in interfaces(node):
        line += f" text {node.text()!r}"
    lines = [line]
    for child in node.children():
        lines += describe(child, origin, depth + 1)
    return lines


def frame(program, names, timeout):
    """The first frame shown under one of `names`."""
    def probe():
        for node in program.top_levels():
            if node.name() in names and node.standard_role() == "frame":
                return node
        return None

    return wait_for(probe, timeout, f"a frame named one of {names!r}")


def at_point(node, x, y):
    dest, path = node.bus.call(node.dest, node.path, "org.a11y.atspi.Component",
                               "GetAccessibleAtPoint", "iiu", x, y, 0)[0]
    if path == "/org/a11y/atspi/null":
        return "nothing"
    from harness.atspi import Node
    child = Node(node.bus, dest, path)
    return f"{child.standard_role()} {child.name()!r}"


def main():
    executable = os.path.abspath(sys.argv[1])
    desktop_name = sys.argv[2] if len(sys.argv) > 2 else "openbox"
    with DESKTOPS[desktop_name]() as desktop:
        bus = Bus(desktop.env)
        bus.listen_for_text_changes()
        log = os.path.join(desktop.runtime_dir, "program.log")
        with Program(desktop, executable, log) as program:
            # Named by its blank caption, or by the program's name.
            credits = frame(program, (" ", "nubario"), 15)
            origin = credits.extents()[:2]
            print("credits:")
            print("\n".join(describe(credits, origin, 1)))
            level = frame(program, ("Nivel 1",), 20)
            time.sleep(0.3)
            origin = level.extents()[:2]
            print("level 1:")
            print("\n".join(describe(level, origin, 1)))
            labels = {c.path: c.name() for c in level.children() if c.standard_role() == "label"}
            for name, (x, y) in (("the score", (48, 344)), ("the lives", (488, 352)),
                                 ("the bare window", (250, 20))):
                print(f"  at {name}: {at_point(level, origin[0] + x, origin[1] + y)}")
            changes = []
            deadline = time.monotonic() + 25
            while time.monotonic() < deadline and len(changes) < 4:
                changes += [c for c in bus.text_changes(0.2) if c[1] in labels]
            print("text changes:")
            for _, path, kind, text in changes[:4]:
                print(f"  {kind} {labels[path]} {text!r}")
        bus.connection.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
