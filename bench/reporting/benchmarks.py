# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Runs the Google Benchmark programs and picks the figures of the report."""

import json
import os
import re
import subprocess

# The benchmark programs the report reads, by target name.
PROGRAMS = ("baseline_bench", "tick_bench", "picture_bench", "hit_bench", "wmf_bench")
PICTURES = ("dibujo.bmp", "Yinyang.wmf", "globobonus.bmp")
# One metafile per record family (assets/family_samples.cpp), decoded and
# drawn at 49 x 33, beside the baseline reading and drawing its bitmap.
FAMILIES = ("shapes", "text", "mapping", "clipping", "regions", "areas", "pens", "unplaced",
            "bitmaps")


class Figure:
    """A value in microseconds, or why there is none."""

    def __init__(self, value=None, why=None, source=None):
        self.value, self.why, self.source = value, why, source

    @property
    def known(self):
        return self.value is not None


def find_program(build_dir, name):
    for root, _, files in os.walk(build_dir):
        if name in files and "CMakeFiles" not in root:
            path = os.path.join(root, name)
            if os.access(path, os.X_OK):
                return path
    return None


# Medians of several runs: a busy machine moves single runs by half or more.
REPETITIONS = 5
_UNIT = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def run_program(path, env, timeout=600):
    """{benchmark name: median CPU time in µs over REPETITIONS runs} of one program."""
    done = subprocess.run(
        [path, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_report_aggregates_only=true"],
        env=env, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(f"{os.path.basename(path)} failed: {done.stderr.strip()[-300:]}")
    results = {}
    for entry in json.loads(done.stdout)["benchmarks"]:
        if entry.get("aggregate_name") != "median" or entry.get("error_occurred"):
            continue
        results[entry["run_name"]] = entry["cpu_time"] * _UNIT[entry.get("time_unit", "ns")]
    return results


class Results:
    """Every program's figures, and the reason for each program that gave none."""

    def __init__(self, build_dir, env, log):
        self.by_program = {}
        self.missing = {}
        for name in PROGRAMS:
            path = find_program(build_dir, name)
            if path is None:
                self.missing[name] = f"bench/{name.removesuffix('_bench')}_bench not built"
                continue
            try:
                log(f"running {name}")
                self.by_program[name] = run_program(path, env)
            except (RuntimeError, subprocess.TimeoutExpired, ValueError) as error:
                self.missing[name] = str(error)

    def pick(self, programs, *patterns):
        """The benchmark of `programs` that the first matching pattern names."""
        reasons = []
        for pattern in patterns:
            regex = re.compile(pattern, re.IGNORECASE)
            for program in programs:
                for name, micros in self.by_program.get(program, {}).items():
                    if regex.search(name):
                        return Figure(micros, source=f"{program}:{name}")
        for program in programs:
            if program not in self.by_program:
                reasons.append(self.missing.get(program, f"{program} not run"))
            else:
                reasons.append(f"no benchmark in {program} matches /{'/ or /'.join(patterns)}/")
        return Figure(why="; ".join(reasons))


GAME_PROGRAMS = ("tick_bench", "picture_bench", "hit_bench")


def rows(results):
    """(figure, game, baseline) for every benchmark row of the table."""
    baseline = ("baseline_bench",)
    table = [
        ("tick, Qt side (µs)",
         results.pick(("hit_bench", "tick_bench"), r"^BM_GameTick$", r"^BM_LevelWindowTick$",
                      r"tick"),
         results.pick(baseline, r"^BM_BaselineTick$")),
        ("pop (µs)", results.pick(GAME_PROGRAMS, r"^BM_Pop$", r"pop|hit"),
         results.pick(baseline, r"^BM_BaselinePop$")),
    ]
    for picture in PICTURES:
        stem = re.escape(os.path.splitext(picture)[0])
        # At globo1's size where a benchmark gives several, as the baseline's.
        table.append((f"load {picture} (µs)",
                      results.pick(("picture_bench",), rf"^BM_LoadPicture/{stem}",
                                   rf"load.*{stem}|{stem}.*load"),
                      results.pick(baseline, r"^BM_BaselineLoadBitmap/49$")))
        table.append((f"render {picture}, 49x33 (µs)",
                      results.pick(("picture_bench",), rf"^BM_RenderPicture/{stem}.*/49x33$",
                                   rf"(render|draw).*{stem}|{stem}.*(render|draw)"),
                      results.pick(baseline, r"^BM_BaselineRenderImage/49$")))
    for family in FAMILIES:
        table.append((f"metafile family {family}: decode and draw, 49x33 (µs)",
                      results.pick(("wmf_bench",), rf"^BM_MetafileFamily/{family}\.wmf$"),
                      results.pick(baseline, r"^BM_BaselineLoadAndDraw/49$")))
    return table
