#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
"""Writes bitmaps of every kind the public BMP suite lists (good and
questionable files, each made here from its description), decodes each with
the game's decoder (bitmap_to_pam) and with ImageMagick, and prints one row
per file: same pixels, how many differ, or who refuses it. Exits 1 when a
file differs in a way not listed in EXPECTED below.

    tests/picture/imagemagick_compare.py BUILD_DIR [OUT_DIR]
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

# Where ImageMagick 6.9 and the game part on purpose: the file, the largest
# colour difference allowed (None: only one of the two decodes it) and why.
REPLICATES = "ImageMagick widens fields by repeating bits; here round(v * 255 / (2^n - 1))"
EXPECTED = {
    "pal2": (None, "ImageMagick 6.9 reads no 2-bit bitmaps"),
    "pal2color": (None, "ImageMagick 6.9 reads no 2-bit bitmaps"),
    "pal4rlecut": (None, "an end mark before the last row: ImageMagick calls it a short file"),
    "pal8rlecut": (None, "an end mark before the last row: ImageMagick calls it a short file"),
    "pal8oversizepal": (None, "ImageMagick refuses more colours than 8 bits name"),
    "pal8os2v2": (255, "ImageMagick reads 3-byte colours after an OS/2 2.x header; they are 4"),
    "pal8os2v2-16": (None, "ImageMagick reads a 16-byte OS/2 2.x header as a 40-byte one"),
    "pal8badindex": (None, "indices past a short palette: black here, refused by ImageMagick"),
    "rgba32abf": (None, "ImageMagick 6.9 reads no alpha bit fields (compression 6)"),
    "rgb16": (1, REPLICATES),
    "rgb16bfdef": (1, REPLICATES),
    "rgb16-565": (1, REPLICATES),
    "rgb16-565pal": (1, REPLICATES),
    "rgba16-5551": (1, REPLICATES),
    "rgb32-111110": (1, REPLICATES),
    "rgb32-7187": (2, REPLICATES),
    "rgba32-1010102": (1, REPLICATES),
    "rgba32-81284": (1, REPLICATES),
    "rgb16-231": (63, "fields of 1 to 3 bits: ImageMagick does not reach full range"),
    "rgb16-3103": (31, "a 3-bit field: ImageMagick does not reach full range"),
    "rgba16-4444": (15, "4-bit fields: ImageMagick does not reach full range"),
}


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def i32(v):
    return struct.pack("<i", v)


def info_header(size, w, h, bpp, compression=0, colors_used=0, masks=None, image_bytes=0):
    if size == 12:
        return u32(12) + u16(w) + u16(h) + u16(1) + u16(bpp)
    head = (u32(size) + i32(w) + i32(h) + u16(1) + u16(bpp) + u32(compression) +
            u32(image_bytes) + u32(3780) + u32(2835) + u32(colors_used) + u32(0))
    if size >= 52 and masks:
        head += b"".join(u32(m) for m in masks[: 3 if size == 52 else 4])
    if size >= 108:
        head += b"BGRs"  # colour space: sRGB
    return (head + bytes(size))[:size]


def bmp(w, h, bpp, pixels, header=40, compression=0, palette=(), colors_used=0, masks=None,
        masks_after=None, gap=b"", palette_entry=4):
    info = info_header(header, w, h, bpp, compression, colors_used, masks, len(pixels))
    if masks_after:
        info += b"".join(u32(m) for m in masks_after)
    for c in palette:
        info += bytes([c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF])
        if palette_entry == 4:
            info += b"\0"
    offset = 14 + len(info) + len(gap)
    return b"BM" + u32(offset + len(pixels)) + u32(0) + u32(offset) + info + gap + pixels


def rows_of(w, h, value, bpp, topdown=False):
    """Stored rows (bottom-up unless topdown) of value(x, y), y = 0 the top row."""
    out = b""
    order = range(h) if topdown else range(h - 1, -1, -1)
    for y in order:
        row = b""
        if bpp >= 16:
            for x in range(w):
                row += value(x, y).to_bytes(4, "little")[: bpp // 8]
        else:
            per = 8 // bpp
            for x in range(0, w, per):
                byte = 0
                for i in range(per):
                    v = value(x + i, y) if x + i < w else 0
                    byte |= v << (8 - bpp * (i + 1))
                row += bytes([byte])
        out += row + bytes((-len(row)) % 4)
    return out


def palette_of(n, grey=False):
    if grey:
        return [((i * 255 // max(n - 1, 1)) * 0x010101) for i in range(n)]
    return [((i * 37) % 256) << 16 | ((i * 91 + 40) % 256) << 8 | ((255 - i * 53) % 256)
            for i in range(n)]


def index_pattern(n):
    return lambda x, y: (x + 3 * y + (x * y) // 7) % n


def rgb_pattern(w, h):
    return lambda x, y: (x * 255 // (w - 1)) << 16 | (y * 255 // (h - 1)) << 8 | ((x ^ y) * 9) % 256


def rle(w, h, value, four, delta_at=None, cut_after=None):
    """A run-length stream of value(x, y): runs of equal indices, an end of
    line per row, the end mark. delta_at=(x, r) skips two pixels there and
    the whole stored row after r; cut_after=row ends the bitmap early."""
    out = b""
    for r in range(h):
        y = h - 1 - r
        if cut_after is not None and r == cut_after:
            break
        if delta_at and r == delta_at[1] + 1:
            out += bytes([0, 2, 0, 1])
            continue
        x = 0
        while x < w:
            if delta_at == (x, r):
                out += bytes([0, 2, 2, 0])
                x += 2
                continue
            v = value(x, y)
            n = 1
            while x + n < w and n < 255 and value(x + n, y) == v:
                n += 1
            out += bytes([n, v | (v << 4) if four else v])
            x += n
        out += bytes([0, 0])
    return out + bytes([0, 1])


def kinds(w=31, h=19):
    """(name, bytes) of every kind."""
    idx = {n: index_pattern(n) for n in (2, 4, 16, 256)}
    pal = {n: palette_of(n) for n in (2, 4, 16, 256)}
    rgb = rgb_pattern(w, h)

    def rgb16(masks):
        def value(x, y):
            c = rgb(x, y)
            v = 0
            for ch, m in enumerate(masks[:3]):
                if not m:
                    continue
                shift = (m & -m).bit_length() - 1
                top = m >> shift
                v |= (((c >> (16 - 8 * ch)) & 0xFF) * top // 255) << shift
            return v
        return value

    yield "pal1", bmp(w, h, 1, rows_of(w, h, idx[2], 1), palette=pal[2])
    yield "pal1wb", bmp(w, h, 1, rows_of(w, h, idx[2], 1), palette=[0xFFFFFF, 0])
    yield "pal1bg", bmp(w, h, 1, rows_of(w, h, idx[2], 1), palette=[0x0000FF, 0x00FF00])
    yield "pal1p1", bmp(w, h, 1, rows_of(w, h, lambda x, y: 0, 1), palette=[0x336699],
                        colors_used=1)
    yield "pal2", bmp(w, h, 2, rows_of(w, h, idx[4], 2), palette=palette_of(4, grey=True))
    yield "pal2color", bmp(w, h, 2, rows_of(w, h, idx[4], 2), palette=pal[4])
    yield "pal4", bmp(w, h, 4, rows_of(w, h, idx[16], 4), palette=pal[16])
    yield "pal4gs", bmp(w, h, 4, rows_of(w, h, idx[16], 4), palette=palette_of(16, grey=True))
    yield "pal4rle", bmp(w, h, 4, rle(w, h, idx[16], True), compression=2, palette=pal[16])
    yield "pal4rletrns", bmp(w, h, 4, rle(w, h, idx[16], True, delta_at=(5, 3)), compression=2,
                             palette=pal[16])
    yield "pal4rlecut", bmp(w, h, 4, rle(w, h, idx[16], True, cut_after=11), compression=2,
                            palette=pal[16])
    yield "pal8", bmp(w, h, 8, rows_of(w, h, idx[256], 8), palette=pal[256], colors_used=256)
    yield "pal8-0", bmp(w, h, 8, rows_of(w, h, idx[256], 8), palette=pal[256])
    yield "pal8gs", bmp(w, h, 8, rows_of(w, h, idx[256], 8), palette=palette_of(256, True))
    yield "pal8rle", bmp(w, h, 8, rle(w, h, idx[256], False), compression=1, palette=pal[256])
    yield "pal8rletrns", bmp(w, h, 8, rle(w, h, idx[256], False, delta_at=(7, 4)),
                             compression=1, palette=pal[256])
    yield "pal8rlecut", bmp(w, h, 8, rle(w, h, idx[256], False, cut_after=9), compression=1,
                            palette=pal[256])
    for width in (124, 125, 126):
        yield f"pal8w{width}", bmp(width, 9, 8, rows_of(width, 9, idx[256], 8), palette=pal[256])
    yield "pal8topdown", bmp(w, -h, 8, rows_of(w, h, idx[256], 8, topdown=True),
                             palette=pal[256])
    yield "pal8nonsquare", bmp(w, h, 8, rows_of(w, h, idx[256], 8), palette=pal[256])
    yield "pal8offs", bmp(w, h, 8, rows_of(w, h, idx[256], 8), palette=pal[256], gap=bytes(100))
    yield "pal8oversizepal", bmp(w, h, 8, rows_of(w, h, idx[256], 8),
                                 palette=pal[256] + [0x808080] * 44, colors_used=300)
    yield "pal8os2", bmp(w, h, 8, rows_of(w, h, idx[256], 8), header=12, palette=pal[256],
                         palette_entry=3)
    yield "pal8os2v2", bmp(w, h, 8, rows_of(w, h, idx[256], 8), header=64, palette=pal[256])
    yield "pal8os2v2-16", bmp(w, h, 8, rows_of(w, h, idx[256], 8), header=16, palette=pal[256])
    yield "pal8v4", bmp(w, h, 8, rows_of(w, h, idx[256], 8), header=108, palette=pal[256])
    yield "pal8v5", bmp(w, h, 8, rows_of(w, h, idx[256], 8), header=124, palette=pal[256])
    yield "pal8badindex", bmp(w, h, 8, rows_of(w, h, idx[256], 8), palette=pal[256][:100],
                              colors_used=100)
    yield "pal8huff", bmp(w, h, 1, rows_of(w, h, idx[2], 1), header=64, compression=3,
                          palette=pal[2])
    m555, m565 = [0x7C00, 0x03E0, 0x001F], [0xF800, 0x07E0, 0x001F]
    yield "rgb16", bmp(w, h, 16, rows_of(w, h, rgb16(m555), 16))
    yield "rgb16bfdef", bmp(w, h, 16, rows_of(w, h, rgb16(m555), 16), compression=3,
                            masks_after=m555)
    yield "rgb16-565", bmp(w, h, 16, rows_of(w, h, rgb16(m565), 16), compression=3,
                           masks_after=m565)
    yield "rgb16-565pal", bmp(w, h, 16, rows_of(w, h, rgb16(m565), 16), compression=3,
                              masks_after=m565, palette=pal[256], colors_used=256)
    yield "rgb16-231", bmp(w, h, 16, rows_of(w, h, rgb16([0x30, 0x0E, 0x01]), 16),
                           compression=3, masks_after=[0x30, 0x0E, 0x01])
    m3103 = [0xE000, 0x1FF8, 0x0007]
    yield "rgb16-3103", bmp(w, h, 16, rows_of(w, h, rgb16(m3103), 16), compression=3,
                            masks_after=m3103)
    a4444 = [0x0F00, 0x00F0, 0x000F, 0xF000]
    yield "rgba16-4444", bmp(w, h, 16, rows_of(w, h, lambda x, y: rgb16(a4444)(x, y) |
                                               ((x * 3) % 16) << 12, 16),
                             header=56, compression=3, masks=a4444)
    a5551 = [0x7C00, 0x03E0, 0x001F, 0x8000]
    yield "rgba16-5551", bmp(w, h, 16, rows_of(w, h, lambda x, y: rgb16(a5551)(x, y) |
                                               (x % 2) << 15, 16),
                             header=56, compression=3, masks=a5551)
    yield "rgb24", bmp(w, h, 24, rows_of(w, h, rgb, 24))
    yield "rgb24pal", bmp(w, h, 24, rows_of(w, h, rgb, 24), palette=pal[256], colors_used=256)
    yield "rgb24largepal", bmp(w, h, 24, rows_of(w, h, rgb, 24), palette=pal[256] * 2,
                               colors_used=512)
    yield "rgb24jpeg", bmp(w, h, 24, b"\xff\xd8\xff\xe0" + bytes(60), compression=4)
    yield "rgb24png", bmp(w, h, 24, b"\x89PNG\r\n\x1a\n" + bytes(60), compression=5)
    yield "rgb32", bmp(w, h, 32, rows_of(w, h, rgb, 32))
    yield "rgb32bfdef", bmp(w, h, 32, rows_of(w, h, rgb, 32), compression=3,
                            masks_after=[0xFF0000, 0xFF00, 0xFF])
    swapped = lambda x, y: ((rgb(x, y) >> 16) & 0xFF) << 8 | ((rgb(x, y) >> 8) & 0xFF) << 24 | (
        rgb(x, y) & 0xFF) << 16
    yield "rgb32bf", bmp(w, h, 32, rows_of(w, h, swapped, 32), compression=3,
                         masks_after=[0xFF00, 0xFF000000, 0xFF0000])
    yield "rgb32fakealpha", bmp(w, h, 32, rows_of(w, h, lambda x, y: rgb(x, y) | 0x5A000000, 32))

    def fields(widths, alpha_bits=0):
        # Channels packed high to low: red, green, blue, then alpha at the bottom.
        masks, top = [], 32
        for width in widths:
            masks.append(((1 << width) - 1) << (top - width))
            top -= width
        masks.append(((1 << alpha_bits) - 1) if alpha_bits else 0)

        def value(x, y):
            c, v = rgb(x, y), 0
            for ch, m in enumerate(masks[:3]):
                shift = (m & -m).bit_length() - 1
                v |= (((c >> (16 - 8 * ch)) & 0xFF) * (m >> shift) // 255) << shift
            if alpha_bits:
                v |= (x * 7 + y) % (1 << alpha_bits)
            return v
        return masks, value

    for name, widths, alpha in (("rgb32-111110", (11, 11, 10), 0), ("rgb32-7187", (7, 18, 7), 0),
                                ("rgba32-1010102", (10, 10, 10), 2),
                                ("rgba32-81284", (8, 12, 8), 4)):
        masks, value = fields(widths, alpha)
        header = 56 if alpha else 40
        yield name, bmp(w, h, 32, rows_of(w, h, value, 32), header=header, compression=3,
                        masks=masks if alpha else None,
                        masks_after=None if alpha else masks[:3])
    rgba = lambda x, y: rgb(x, y) | ((x * 8 + y) % 256) << 24
    full = [0xFF0000, 0xFF00, 0xFF, 0xFF000000]
    yield "rgb32h52", bmp(w, h, 32, rows_of(w, h, rgb, 32), header=52, compression=3, masks=full)
    yield "rgba32h56", bmp(w, h, 32, rows_of(w, h, rgba, 32), header=56, compression=3, masks=full)
    yield "rgba32", bmp(w, h, 32, rows_of(w, h, rgba, 32), header=124, compression=3, masks=full)
    yield "rgba32abf", bmp(w, h, 32, rows_of(w, h, rgba, 32), compression=6, masks_after=full)


def imagemagick_kinds(out_dir, convert):
    """RLE bitmaps written by ImageMagick itself, widths around a padded row."""
    for width in (301, 302, 303, 304):
        for depth, colors in ((8, 200), (4, 16)):
            name = f"im-rle{depth}-w{width}"
            path = os.path.join(out_dir, name + ".bmp")
            subprocess.run([convert, "-size", f"{width}x7", "gradient:red-blue", "-colors",
                            str(colors), "-type", "Palette", "-compress", "RLE",
                            "-define", f"bmp:bits-per-pixel={depth}", "bmp3:" + path],
                           check=True)
            with open(path, "rb") as f:
                yield name, f.read()


def read_pam(data):
    header, _, body = data.partition(b"ENDHDR\n")
    fields = dict(line.split(" ", 1) for line in header.decode().splitlines()[1:])
    return int(fields["WIDTH"]), int(fields["HEIGHT"]), body


def ours(tool, path):
    run = subprocess.run([tool, path], capture_output=True)
    if run.returncode != 0:
        return None, run.stderr.decode().strip()
    return read_pam(run.stdout), ""


def theirs(convert, path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True)
    if size.returncode != 0:
        return None, size.stderr.decode().strip().splitlines()[0][:60]
    w, h = map(int, size.stdout.split())
    run = subprocess.run([convert, path, "-depth", "8", "rgba:-"], capture_output=True)
    if run.returncode != 0 or len(run.stdout) != w * h * 4:
        return None, run.stderr.decode().strip()[:60]
    return (w, h, run.stdout), ""


def compare(a, b):
    """(pixels whose colour differs, largest channel difference, alpha-only)"""
    differ, largest, alpha_only = 0, 0, 0
    for i in range(0, len(a), 4):
        if a[i:i + 4] == b[i:i + 4]:
            continue
        delta = max(abs(a[i + c] - b[i + c]) for c in range(3))
        if delta:
            differ += 1
            largest = max(largest, delta)
        else:
            alpha_only += 1
    return differ, largest, alpha_only


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    tool = os.path.join(sys.argv[1], "tests", "picture", "bitmap_to_pam")
    convert = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else shutil.which("convert")
    out_dir = sys.argv[2] if len(sys.argv) == 3 else tempfile.mkdtemp(prefix="nubario-bmp-")
    os.makedirs(out_dir, exist_ok=True)
    files = list(kinds()) + list(imagemagick_kinds(out_dir, convert))
    unexpected = 0
    print(f"| file | ours | ImageMagick | result |\n|---|---|---|---|")
    for name, data in files:
        path = os.path.join(out_dir, name + ".bmp")
        with open(path, "wb") as f:
            f.write(data)
        mine, my_reason = ours(tool, path)
        other, other_reason = theirs(convert, path)
        if mine and other:
            same_size = mine[:2] == other[:2]
            differ, largest, alpha_only = compare(mine[2], other[2]) if same_size else (-1, 0, 0)
            if not same_size:
                result = "different size"
            elif differ == 0:
                result = "same pixels" + (f" (alpha differs in {alpha_only})" if alpha_only else "")
            else:
                result = f"{differ} of {mine[0] * mine[1]} pixels differ, by up to {largest}"
            allowed = EXPECTED.get(name, (0, ""))[0]
            ok = same_size and (differ == 0 or (allowed is not None and largest <= allowed))
            left = f"{mine[0]}x{mine[1]}"
            right = f"{other[0]}x{other[1]}"
        else:
            left = f"{mine[0]}x{mine[1]}" if mine else f"refused: {my_reason}"
            right = f"{other[0]}x{other[1]}" if other else f"refused: {other_reason}"
            both = not mine and not other
            ok = both or (name in EXPECTED and EXPECTED[name][0] is None)
            result = "both refuse" if both else "one refuses"
        if name in EXPECTED and result != "same pixels":
            result += f" (expected: {EXPECTED[name][1]})"
        if not ok:
            unexpected += 1
            result += " — UNEXPECTED"
        print(f"| {name} | {left} | {right} | {result} |")
    print(f"\n{len(files)} files, {unexpected} unexpected differences; files in {out_dir}")
    return 1 if unexpected else 0


if __name__ == "__main__":
    sys.exit(main())
