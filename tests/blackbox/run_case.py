#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
"""Runs one black-box case against the built program on a private desktop.

    run_case.py --program build/bin/nubario --artifacts build/artifacts CASE

Exit status 0 when the case holds, 1 with the reason when it does not. The
X server, the window manager, the buses and the program end with the run,
also when the case fails or the run is interrupted.
"""

import argparse
import os
import shutil
import sys
import tempfile
import traceback

# The driver runs from the source tree, which must stay clean.
sys.dont_write_bytecode = True

from cases import CASES
from harness import processes, x11
from harness.game import Program
from harness.waits import CaseFailure
from harness.xsession import XSession


# Debian: xvfb, openbox, dbus-daemon with dbus-session-bus-common, xdotool,
# x11-utils, imagemagick; and at-spi2-core, which the session bus starts on
# demand for the accessibility bus.
TOOLS = ("Xvfb", "openbox", "dbus-daemon", "xdotool", "xwininfo", "xprop", "import")
ACCESSIBILITY_BUS = "/usr/share/dbus-1/services/org.a11y.Bus.service"


class Run:
    """What a case works with: one session, the programs it launched, folders."""

    def __init__(self, name, session, executable, artifacts, scratch):
        self.name = name
        self.session = session
        self.env = session.env
        self.executable = executable
        self.artifacts = artifacts
        self.scratch = scratch
        self.program = None
        self.launched = []

    def launch(self, executable=None):
        log = os.path.join(self.scratch, f"program-{len(self.launched)}.log")
        self.program = Program(self.session, executable or self.executable, log)
        self.launched.append(self.program)
        return self.program

    def screenshot(self, file_name, window=None):
        path = os.path.join(self.artifacts, file_name)
        x11.screenshot(self.env, path, window)
        print(f"screenshot: {path}")

    def close(self):
        for program in reversed(self.launched):
            program.__exit__()


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.path.exists(ACCESSIBILITY_BUS):
        missing.append("at-spi2-core")
    if missing:
        print(f"missing tools: {' '.join(missing)} (./dev installs them)", file=sys.stderr)
        return 1

    processes.terminate_on_signals()
    executable = os.path.abspath(args.program)
    if not os.access(executable, os.X_OK):
        print(f"no program at {executable}", file=sys.stderr)
        return 1
    os.makedirs(args.artifacts, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix=f"nubario-{args.case}-")
    run = None
    try:
        with XSession() as session:
            run = Run(args.case, session, executable, args.artifacts, scratch)
            try:
                CASES[args.case](run)
                for program in run.launched:
                    crash = program.crash_report()
                    if crash:
                        raise CaseFailure(f"the program crashed or broke a sanitizer rule:\n{crash}")
            except CaseFailure as failure:
                print(f"FAILED: {failure}", file=sys.stderr)
                keep_evidence(run)
                return 1
            except Exception:
                traceback.print_exc()
                keep_evidence(run)
                return 1
            finally:
                run.close()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{args.case}: passed")
    return 0


def keep_evidence(run):
    """A picture of the screen and the program's output, for a failed case."""
    try:
        run.screenshot(f"{run.name}-failed.png")
    except Exception as error:
        print(f"no screenshot: {error}", file=sys.stderr)
    for program in run.launched:
        print(f"--- output of {program.process.args[0]} ---", file=sys.stderr)
        print(program.output()[-4000:], file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
