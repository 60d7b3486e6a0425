# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""What a screen reader finds in the running game, read over AT-SPI."""

import time

from harness.atspi import Bus, Gone
from harness.game import BOX_ROLES
from harness.waits import ANSWER_SECONDS, CaseFailure, expect, wait_for

CREDITS_TEXTS = ["  BIENVENIDOS A MI PROYECTO:", "*NOMBRE:EQUIPO NUBARIO",
                 "*PROFESOR DE MOD 2:DR. CIRRO", "*HINCHA:DEPORTIVO NUBES",
                 "*NOMBRE DEL PROYECTO:NUBARIO"]


def tree(node, depth=0):
    """The subtree under `node` as lines of role, name and text, indented."""
    role = node.standard_role()
    line = f"{'  ' * depth}{role} {node.name()!r}"
    if role == "label":
        line += f" text {node.text()!r}"
    return [line] + [text for child in node.children() for text in tree(child, depth + 1)]


def frame_named(run, caption, timeout):
    def probe():
        run.program.require_running()
        for node in run.program.top_levels():
            try:
                if node.role() not in BOX_ROLES and node.name() == caption:
                    return node
            except Gone:  # a window closing while it is read
                continue
        return None

    return wait_for(probe, timeout, f"a frame named {caption!r} on the accessibility bus")


def screen_reader_hears_frames_named_labels_and_score_changes(run):
    # Registered before the program starts, as a running screen reader is.
    bus = Bus(run.env)
    try:
        bus.listen_for_text_changes()
        run.launch()
        check_tree_and_changes(run, bus)
    finally:
        bus.connection.close()


def check_tree_and_changes(run, bus):
    # Its caption is a blank, which a reader would not say.
    credits = frame_named(run, "nubario", 2 * ANSWER_SECONDS)
    print("\n".join(tree(credits)))
    expect(credits.standard_role() == "frame",
           f"the credits screen is a {credits.standard_role()!r}")
    children = [(n.standard_role(), n.name(), n.text()) for n in credits.children()]
    expect(children == [("label", t, t) for t in CREDITS_TEXTS],
           f"the credits screen shows {children}, not its five labels alone")

    level = frame_named(run, "Nivel 1", 10 + 2 * ANSWER_SECONDS)
    listened = time.monotonic()
    expect(level.standard_role() == "frame", f"level 1 is a {level.standard_role()!r}")
    labels = {n.name(): n for n in level.children() if n.standard_role() == "label"}
    expect(sorted(labels) == ["Puntaje", "Vidas"], f"level 1's labels are named {sorted(labels)}")
    balloons = [(n.standard_role(), n.name()) for n in level.children()
                if n.standard_role() != "label"]
    expect(balloons == [("image", "globo 2"), ("image", "globo 3"), ("image", "globo 1")],
           f"level 1's other children are {balloons}")
    for name, node in labels.items():
        text = node.text()
        expect(text.lstrip("-").isdigit(), f"{name} reads {text!r}, not a number")

    # With no clicks the first escape comes about 23 ticks in: the score goes
    # from 0 to -10 and the lives from 5 to 4.
    changes = []

    def first_escape_heard():
        changes.extend(bus.text_changes(0.2))
        heard = {(path, kind, text) for _, path, kind, text in changes}
        return ((labels["Puntaje"].path, "insert", "-10") in heard
                and (labels["Vidas"].path, "insert", "4") in heard)

    try:
        wait_for(first_escape_heard, 20 + ANSWER_SECONDS,
                 "text changes of Puntaje to -10 and Vidas to 4")
    except CaseFailure as failure:
        raise CaseFailure(f"{failure}; heard {changes}, labels now read "
                          f"{[(n, node.text()) for n, node in labels.items()]}") from None
    print(f"text changes heard within {time.monotonic() - listened:.1f} s of level 1:")
    names = {node.path: name for name, node in labels.items()}
    for _, path, kind, text in changes[:8]:
        print(f"  object:text-changed:{kind} {names.get(path, path)} {text!r}")
    # At the first escape the old score is removed, then the new one
    # inserted; the window's first "0" may come before.
    puntaje = [(kind, text) for _, path, kind, text in changes if path == labels["Puntaje"].path]
    if puntaje[:1] == [("insert", "0")]:
        puntaje = puntaje[1:]
    expect(puntaje[:2] == [("delete", "0"), ("insert", "-10")],
           f"the first score change was heard as {puntaje[:2]}")
    senders = {sender for sender, _, _, _ in changes}
    expect(senders == {labels["Puntaje"].dest}, f"text changes came from {senders}")
    print("\n".join(tree(level)))
