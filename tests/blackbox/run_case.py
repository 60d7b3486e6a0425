#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
"""Runs one black-box case against the built program on a private desktop.

    run_case.py --program build/bin/nubario --artifacts build/artifacts DESKTOP CASE
    run_case.py --program build/bin/nubario --artifacts build/artifacts --warm-up DESKTOP
    run_case.py --list [--sanitize]
                              every DESKTOP CASE pair of the matrix, one a
                              line; the sanitizer build's few with --sanitize

Exit status 0 when the case holds, 1 with the reason when it does not; a
case the desktop itself stopped (DesktopFailure) is run once more. Each run
ends with a line "retries: N" (the fresh desktops it took beyond the first),
also appended as "DESKTOP.CASE N" to ARTIFACTS/retries.log.

The warm-up starts DESKTOP and the program up to level 1 once, with a long
deadline and no check: the first start of a desktop after its install (its
libraries, fonts and caches cold) takes many times longer than the next, and
the cases of that desktop run after it. The
servers of the desktop, the buses and the program end with the run, also when
the case fails or the run is interrupted. A desktop that cannot start fails
the run: nothing is skipped.
"""

import argparse
import os
import shutil
import sys
import tempfile
import traceback

# The driver runs from the source tree, which must stay clean.
sys.dont_write_bytecode = True

from cases import CASES, Case, matrix
from harness import processes, session
from harness.desktops import DESKTOPS
from harness.game import PROTOCOL_LINE, Program
from harness.waits import CaseFailure, DesktopFailure

# Debian: at-spi2-core, which the session bus starts on demand for the
# accessibility bus; imagemagick's convert reads the screenshots back.
ACCESSIBILITY_BUS = "/usr/share/dbus-1/services/org.a11y.Bus.service"
COMMON_TOOLS = ("convert",)
# Set inside the namespace in_private_x_sockets makes.
PRIVATE_X_SOCKETS = "NUBARIO_PRIVATE_X_SOCKETS"


class Run:
    """What a case works with: the desktop, the programs it launched, folders."""

    def __init__(self, case, desktop, executable, artifacts, scratch):
        self.case = case
        self.name = f"{desktop.name}.{case.name}"
        self.desktop = desktop
        self.env = desktop.env
        self.executable = executable
        self.artifacts = artifacts
        self.scratch = scratch
        self.program = None
        self.launched = []
        # The presses and aims made again inside this desktop.
        self.retries = 0

    def has(self, capability):
        return capability in self.desktop.capabilities

    def retried(self, what):
        self.retries += 1
        print(f"measured: made again: {what}")

    def game_seconds(self, seconds):
        """Real seconds in which the game's clock advances `seconds`."""
        return seconds / self.case.clock

    def launch(self, executable=None):
        log = os.path.join(self.scratch, f"program-{len(self.launched)}.log")
        self.program = Program(self.desktop, executable or self.executable, log, self.case.env,
                               self.case.clock)
        self.launched.append(self.program)
        return self.program

    def screenshot(self, file_name, window=None):
        path = os.path.join(self.artifacts, f"{self.name}-{file_name}")
        self.desktop.screenshot(path, window)
        print(f"screenshot: {path}")
        return path

    def close(self):
        for program in reversed(self.launched):
            program.__exit__()


# The warm-up's deadline for the desktop and the program to come up.
WARM_UP_SECONDS = 240


def warm_up(run):
    run.launch()
    run.program.wait_window("^Nivel 1$", WARM_UP_SECONDS)


def main():
    if sys.argv[1:2] == ["--list"]:
        sanitize = sys.argv[2:] == ["--sanitize"]
        print("\n".join(f"{desktop} {case.name}" for desktop, case in matrix(sanitize)))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--warm-up", action="store_true")
    parser.add_argument("desktop", choices=sorted(DESKTOPS))
    parser.add_argument("case", nargs="?", choices=sorted(case.name for case in CASES))
    args = parser.parse_args()
    if args.warm_up:
        case = Case("warm_up", warm_up)
        args.case = case.name
        session.START_SECONDS = WARM_UP_SECONDS
    elif args.case is None:
        parser.error("a CASE, or --warm-up")
    else:
        case = next(case for case in CASES if case.name == args.case)
    kind = DESKTOPS[args.desktop]
    if not case.needs <= kind.capabilities:
        print(f"{case.name} needs {sorted(case.needs)}, which {kind.name} lacks", file=sys.stderr)
        return 1
    if case.name in kind.not_for:
        print(f"{case.name} is not run on {kind.name}: {kind.not_for[case.name]}", file=sys.stderr)
        return 1
    missing = [tool for tool in kind.tools + COMMON_TOOLS if shutil.which(tool) is None]
    if not os.path.exists(ACCESSIBILITY_BUS):
        missing.append("at-spi2-core")
    if missing:
        print(f"missing tools: {' '.join(missing)} (./dev installs them)", file=sys.stderr)
        return 1

    if kind.private_x_sockets:
        in_private_x_sockets()
    processes.terminate_on_signals()
    executable = os.path.abspath(args.program)
    if not os.access(executable, os.X_OK):
        print(f"no program at {executable}", file=sys.stderr)
        return 1
    os.makedirs(args.artifacts, exist_ok=True)
    made_again = []
    outcome = attempt(case, kind, executable, args, made_again, last=False)
    desktops = 0
    if outcome is None:
        print("the desktop failed the case, not the program: once more on a fresh desktop",
              file=sys.stderr)
        desktops = 1
        outcome = attempt(case, kind, executable, args, made_again, last=True)
    retries = f"{desktops} fresh desktop(s), {sum(made_again)} press(es) made again"
    print(f"retries: {retries}")
    with open(os.path.join(args.artifacts, "retries.log"), "a", encoding="utf-8") as log:
        log.write(f"{args.desktop}.{case.name}: {'passed' if outcome == 0 else 'FAILED'}, "
                  f"{retries}\n")
    return outcome


def in_private_x_sockets():
    """Runs this run again in a network and mount namespace of its own with
    an empty /tmp/.X11-unix, where no other program's X server holds a
    display (both the abstract sockets and the socket files are the
    namespace's own). Only root may; elsewhere the run goes on as it is."""
    if os.environ.get(PRIVATE_X_SOCKETS) or os.geteuid() != 0 or not shutil.which("unshare"):
        return
    os.environ[PRIVATE_X_SOCKETS] = "1"
    sys.stdout.flush()
    os.execvp("unshare", [
        "unshare", "--net", "--mount", "--", "sh", "-c",
        'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"', "sh",
        sys.executable, os.path.abspath(sys.argv[0]), *sys.argv[1:]])


def attempt(case, kind, executable, args, made_again, last):
    """0 or 1 as the case ends; None when the desktop failed it and `last` is
    false, so that it is run again. Appends to `made_again` how many presses
    were made again in this desktop."""
    scratch = tempfile.mkdtemp(prefix=f"nubario-{case.name}-")
    run = None
    try:
        with kind() as desktop:
            run = Run(case, desktop, executable, args.artifacts, scratch)
            try:
                case.run(run)
                for program in run.launched:
                    crash = program.crash_report()
                    if crash:
                        raise CaseFailure(f"the program crashed or broke a sanitizer rule:\n{crash}")
            except CaseFailure as failure:
                print(f"FAILED: {failure}", file=sys.stderr)
                keep_evidence(run)
                return None if isinstance(failure, DesktopFailure) and not last else 1
            except Exception:
                traceback.print_exc()
                keep_evidence(run)
                return 1
            finally:
                made_again.append(run.retries)
                run.close()
    except CaseFailure as failure:
        print(f"FAILED: {args.desktop} did not start: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{run.name}: passed")
    return 0


def keep_evidence(run):
    """A picture of the screen, the program's output without its protocol
    log (kept whole in the artifacts), and the compositor's or window
    manager's output, for a failed case."""
    try:
        run.screenshot("failed.png")
    except Exception as error:
        print(f"no screenshot: {error}", file=sys.stderr)
    for index, program in enumerate(run.launched):
        # The whole output, protocol log included, beside the screenshot.
        kept = os.path.join(run.artifacts, f"{run.name}-output{index}.log")
        shutil.copyfile(program.log_path, kept)
        lines = [line for line in program.output().splitlines() if not PROTOCOL_LINE.match(line)]
        print(f"--- output of {program.process.args[0]} ---", file=sys.stderr)
        print("\n".join(lines)[-4000:], file=sys.stderr)
    for name in run.desktop.logs:
        print(f"--- output of {name} ---", file=sys.stderr)
        print(run.desktop.server_output(name)[-2000:], file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
