#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
"""./dev waiting for a package manager's lock: real locks held on files of
the test's own (NUBARIO_APT_LOCKS) by processes of its own, the way dpkg
holds them (fcntl record locks). apt-get, dpkg-query and id are stand-ins
on PATH: every package reads as missing, the user as root, and apt-get only
writes down how it was called and fails, which ends ./dev there.

    dev_lock_wait_test.py REPO
"""

import os
import subprocess
import shutil
import sys
import tempfile
import time
import unittest

REPO = None
# Generous for a loaded machine: ./dev polls once a second.
DEADLINE = 60

HOLDER = """
import fcntl, sys
handle = open(sys.argv[1], "w")
fcntl.lockf(handle, fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()
"""


class Holder:
    """A process of its own holding `path`'s lock until released."""

    def __init__(self, path):
        folder, name = os.path.split(path)
        with open(os.path.join(folder, "hold.py"), "w") as out:
            out.write(HOLDER)
        # Short enough that ./dev's 100 characters of it are all of it.
        argv = ["python3", "hold.py", name]
        self.command = " ".join(argv)
        self.child = subprocess.Popen(argv, cwd=folder, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)
        if self.child.stdout.readline().strip() != "held":
            raise RuntimeError(f"could not hold {path}")

    @property
    def pid(self):
        return self.child.pid

    def release(self):
        if self.child.poll() is None:
            self.child.stdin.close()
            self.child.wait(timeout=DEADLINE)
            self.child.stdout.close()


class DevRun:
    """./dev lint started with the stand-ins, its standard error read as it comes."""

    def __init__(self, folder, locks, timeout):
        self.calls = os.path.join(folder, "apt-get-calls")
        bin_dir = os.path.join(folder, "bin")
        os.makedirs(bin_dir, exist_ok=True)
        stand_ins = {
            "apt-get": f'printf "%s\\n" "$*" >> "{self.calls}"\nexit 1\n',
            "dpkg-query": "exit 1\n",
            "id": '[ "${1:-}" = -u ] && { echo 0; exit 0; }\nexec /usr/bin/id "$@"\n',
        }
        for name, body in stand_ins.items():
            path = os.path.join(bin_dir, name)
            with open(path, "w") as script:
                script.write("#!/bin/sh\n" + body)
            os.chmod(path, 0o755)
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                   NUBARIO_APT_LOCKS=":".join(locks), NUBARIO_APT_LOCK_TIMEOUT=str(timeout))
        self.started = time.monotonic()
        self.child = subprocess.Popen([os.path.join(REPO, "dev"), "lint"], env=env,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True)
        self.lines = []

    def wait_line(self, text):
        """Reads standard error up to a line holding `text`; fails at its end."""
        while True:
            line = self.child.stderr.readline()
            if not line:
                raise AssertionError(f"./dev ended without saying {text!r}: {self.lines}")
            self.lines.append(line.rstrip("\n"))
            if text in line:
                return line

    def finish(self):
        self.lines += self.child.stderr.read().splitlines()
        status = self.child.wait(timeout=DEADLINE)
        self.child.stderr.close()
        return status, time.monotonic() - self.started

    def apt_get_calls(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls) as calls:
            return calls.read().splitlines()


class LockWaitTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="nubario-lock-wait-")
        self.locks = [os.path.join(self.folder, name) for name in ("lock-frontend", "lock")]
        for lock in self.locks:
            open(lock, "w").close()
        self.holders = []

    def tearDown(self):
        for holder in self.holders:
            holder.release()
        shutil.rmtree(self.folder, ignore_errors=True)

    def hold(self, lock):
        holder = Holder(lock)
        self.holders.append(holder)
        return holder

    def waiting_line(self, lock, holder):
        return (f"dev: waiting for the package manager: {lock} is held by process {holder.pid} "
                f"({holder.command});")

    def test_a_lock_held_past_the_timeout_gives_up_without_calling_apt_get(self):
        holder = self.hold(self.locks[0])
        run = DevRun(self.folder, self.locks, timeout=2)
        self.assertTrue(run.wait_line("waiting for the package manager").startswith(
            self.waiting_line(self.locks[0], holder)))
        run.wait_line("gave up after 2 s; set NUBARIO_APT_LOCK_TIMEOUT to wait longer")
        status, seconds = run.finish()
        self.assertNotEqual(status, 0)
        self.assertGreaterEqual(seconds, 2)
        self.assertEqual(run.apt_get_calls(), [])
        self.assertEqual(sum("waiting for the package manager" in line for line in run.lines), 1,
                         "said once while the holder stayed the same")

    def test_a_released_lock_lets_apt_get_run_with_the_time_left(self):
        holder = self.hold(self.locks[1])
        absent = os.path.join(self.folder, "absent")
        run = DevRun(self.folder, [absent, *self.locks], timeout=DEADLINE)
        self.assertTrue(run.wait_line("waiting for the package manager").startswith(
            self.waiting_line(self.locks[1], holder)),
            "the locks after a missing one and after a free one are read too")
        self.assertEqual(run.apt_get_calls(), [], "apt-get ran while the lock was held")
        holder.release()
        run.wait_line("dev: the package manager is free; going on")
        run.finish()
        calls = run.apt_get_calls()
        self.assertEqual(len(calls), 1, calls)
        option, timeout, *rest = calls[0].split()
        self.assertEqual(option, "-o")
        self.assertTrue(timeout.startswith("DPkg::Lock::Timeout="), timeout)
        # What is left of the wait, which took a second at least.
        self.assertLess(int(timeout.split("=")[1]), DEADLINE)
        self.assertGreater(int(timeout.split("=")[1]), 0)
        self.assertEqual(rest, ["update", "-qq"])

    def test_a_new_holder_is_named_when_the_first_lets_go(self):
        first = self.hold(self.locks[0])
        run = DevRun(self.folder, self.locks, timeout=DEADLINE)
        self.assertTrue(run.wait_line("waiting for the package manager").startswith(
            self.waiting_line(self.locks[0], first)))
        second = self.hold(self.locks[1])
        first.release()
        self.assertTrue(run.wait_line("waiting for the package manager").startswith(
            self.waiting_line(self.locks[1], second)))
        second.release()
        run.wait_line("the package manager is free; going on")
        run.finish()
        self.assertEqual(len(run.apt_get_calls()), 1)

    def test_free_and_missing_locks_are_not_waited_for(self):
        run = DevRun(self.folder, [self.locks[0], os.path.join(self.folder, "absent")],
                     timeout=DEADLINE)
        status, _ = run.finish()
        self.assertNotEqual(status, 0)
        self.assertFalse([line for line in run.lines if "package manager" in line], run.lines)
        self.assertEqual([call.split()[-2:] for call in run.apt_get_calls()], [["update", "-qq"]])


if __name__ == "__main__":
    REPO = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
