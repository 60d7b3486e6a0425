# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Screenshots read back as pixels, through ImageMagick's plain PPM."""

import subprocess

class Picture:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @classmethod
    def load(cls, path):
        done = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                              timeout=30, stdin=subprocess.DEVNULL, check=True)
        raw = done.stdout
        fields, at = [], 0
        # P6, width, height, maximum, then one blank and the samples.
        while len(fields) < 4:
            while raw[at:at + 1].isspace():
                at += 1
            start = at
            while not raw[at:at + 1].isspace():
                at += 1
            fields.append(raw[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"{path}: not an 8-bit picture")
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, raw[at + 1:at + 1 + 3 * width * height])

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])
