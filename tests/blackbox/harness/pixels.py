# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""Screenshots read back as pixels, through ImageMagick's plain PPM."""

import subprocess

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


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

    def bounding_box(self, colour):
        """(x, y, width, height) around every pixel of `colour`, or None."""
        row_bytes = 3 * self.width
        pixel = bytes(colour)
        rows = []
        left, right = self.width, -1
        for y in range(self.height):
            row = self.data[y * row_bytes:(y + 1) * row_bytes]
            first = _find_pixel(row, pixel, 0)
            if first < 0:
                continue
            last = _rfind_pixel(row, pixel)
            rows.append(y)
            left, right = min(left, first), max(right, last)
        if not rows:
            return None
        return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1


def _find_pixel(row, pixel, start):
    at = row.find(pixel, 3 * start)
    while at >= 0 and at % 3:
        at = row.find(pixel, at + 1)
    return at // 3 if at >= 0 else -1


def _rfind_pixel(row, pixel):
    at = row.rfind(pixel)
    while at >= 0 and at % 3:
        at = row.rfind(pixel, 0, at + 2)
    return at // 3
