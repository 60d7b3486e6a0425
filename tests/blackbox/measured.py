#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
"""Prints what the black-box runs measured, desktop by desktop, from ctest's log.

    tests/blackbox/measured.py build/Testing/Temporary/LastTest.log

Each case prints lines "measured: SUBJECT: WHAT"; this gathers them under
their desktop and subject, with the case they came from and how it ended.
"""

import collections
import re
import sys

_START = re.compile(r"^\d+/\d+ Testing: blackbox\.([\w-]+)\.(\w+)$")
_MEASURED = re.compile(r"^measured: ([^:]+): (.*)$")
_END = re.compile(r"^Test (Passed|Failed)")


def gather(lines):
    """{desktop: {subject: [(case, what, outcome)]}}."""
    found = collections.defaultdict(lambda: collections.defaultdict(list))
    desktop = case = None
    pending = []
    for line in lines:
        line = line.rstrip("\n")
        start = _START.match(line)
        if start:
            desktop, case = start.groups()
            pending = []
            continue
        measured = _MEASURED.match(line)
        if measured and desktop:
            pending.append(measured.groups())
            continue
        end = _END.match(line)
        if end and desktop:
            for subject, what in pending:
                found[desktop][subject].append((case, what, end.group(1).lower()))
            desktop = case = None
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        found = gather(log)
    for desktop in sorted(found):
        print(f"== {desktop}")
        for subject in sorted(found[desktop]):
            seen = sorted(set(found[desktop][subject]))
            for case, what, outcome in seen:
                print(f"  {subject}: {what}  [{case}, {outcome}]")
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
