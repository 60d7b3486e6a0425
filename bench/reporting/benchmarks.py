# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Runs the Google Benchmark programs and picks the figures of the report."""

import json
import os
import re
import subprocess

# The benchmark programs the report reads, by target name.
PROGRAMS = ("baseline_bench", "tick_bench", "picture_bench", "hit_bench", "wmf_bench",
            "bitmap_bench")
PICTURES = ("dibujo.bmp", "Yinyang.wmf", "globobonus.bmp")
# One metafile per record family (the samples assets/ draws), decoded and
# drawn at 49 x 33, beside the baseline reading and drawing its bitmap: one
# row for each family wmf_bench ran, so a new sample gets its row.
FAMILY = re.compile(r"^BM_MetafileFamily/(.+)\.wmf$")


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
    """({benchmark name: median CPU time in µs over REPETITIONS runs},
    {benchmark name: its label}) of one program."""
    done = subprocess.run(
        [path, "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_report_aggregates_only=true"],
        env=env, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(f"{os.path.basename(path)} failed: {done.stderr.strip()[-300:]}")
    results, labels = {}, {}
    for entry in json.loads(done.stdout)["benchmarks"]:
        if entry.get("aggregate_name") != "median" or entry.get("error_occurred"):
            continue
        results[entry["run_name"]] = entry["cpu_time"] * _UNIT[entry.get("time_unit", "ns")]
        if entry.get("label"):
            labels[entry["run_name"]] = entry["label"]
    return results, labels


class Results:
    """Every program's figures, and the reason for each program that gave none."""

    def __init__(self, build_dir, env, log):
        self.by_program = {}
        self.labels = {}
        self.missing = {}
        for name in PROGRAMS:
            path = find_program(build_dir, name)
            if path is None:
                self.missing[name] = f"bench/{name.removesuffix('_bench')}_bench not built"
                continue
            try:
                log(f"running {name}")
                self.by_program[name], labels = run_program(path, env)
                self.labels.update(labels)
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
# Each game picture beside the baseline file of the same kind: the same
# format, depth and size, read by Qt's own reader (bench/baseline).
BASELINE_KINDS = {"dibujo.bmp": "burst_8bit_41x33", "Yinyang.wmf": "balloon_qpicture",
                  "globobonus.bmp": "bonus_24bit_49x33"}


def rows(results):
    """(figure, game, baseline) for every benchmark row of the table."""
    baseline = ("baseline_bench",)
    table = [
        ("tick, Qt side (µs)",
         results.pick(("hit_bench", "tick_bench"), r"^BM_GameTick$", r"^BM_LevelWindowTick$"),
         results.pick(baseline, r"^BM_BaselineTick$")),
        ("pop shown: burst painted, the place it left painted over (µs)",
         results.pick(("hit_bench",), r"^BM_PopShown$"),
         results.pick(baseline, r"^BM_BaselinePopShown$")),
    ]
    for picture in PICTURES:
        name = re.escape(picture)
        kind = re.escape(BASELINE_KINDS[picture])
        base_load = results.pick(baseline, rf"^BM_BaselineLoad/{kind}$")
        table.append((f"load {picture}: read and decoded (µs)",
                      results.pick(("picture_bench",), rf"^BM_DecodePictureFile/{name}$"),
                      base_load))
        table.append((f"load {picture} at a pop: read, found unchanged (µs)",
                      results.pick(("picture_bench",), rf"^BM_LoadPicture/{name}$"),
                      results.pick(baseline, rf"^BM_BaselineLoadUnchanged/{kind}$")))
        table.append((f"render {picture}, 49x33 (µs)",
                      results.pick(("picture_bench",), rf"^BM_RenderPicture/{name}/49x33$"),
                      results.pick(baseline, rf"^BM_BaselineRender/{kind}$")))
    families = sorted({match.group(1) for name in results.by_program.get("wmf_bench", {})
                       if (match := FAMILY.match(name))})
    for family in families or ["(none)"]:
        table.append((f"metafile family {family}: decode and draw, 49x33 (µs)",
                      results.pick(("wmf_bench",), rf"^BM_MetafileFamily/{family}\.wmf$"),
                      results.pick(baseline, r"^BM_BaselineLoadAndDraw$")))
    return table


# The crafted worst cases: name pattern, what the row measures.
WORST_CASES = (
    ("wmf_bench", r"^BM_MetafileWorstCase/", "metafile: decoded and drawn at 49x33 "
     "(refused ones: the check until refusal)"),
    ("bitmap_bench", r"^BM_DecodeWorstBitmap/", "bitmap: the game's decoder"),
    ("bitmap_bench", r"^BM_QtDecodeWorstBitmap/", "bitmap: Qt's BMP reader, same bytes"),
    ("bitmap_bench", r"^BM_LoadRenderWorstBitmap/", "bitmap: read, decoded, rendered at 49x33"),
)


def worst_rows(results):
    """(measure, case, milliseconds or None, label or reason) for each worst case."""
    table = []
    for program, pattern, measure in WORST_CASES:
        regex = re.compile(pattern)
        found = sorted((name, micros) for name, micros in results.by_program.get(program, {}).items()
                       if regex.search(name))
        if not found:
            table.append((measure, "-", None, results.missing.get(program, "no such benchmark")))
        for name, micros in found:
            table.append((measure, regex.sub("", name), micros / 1e3,
                          results.labels.get(name, "")))
    return table
