# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""The pointer image an X server shows right now, through XFixes.

Screenshots leave the pointer out; XFixesGetCursorImage returns the very
ARGB image the server draws, with its hot spot (Debian: libx11-6, libxfixes3).
"""

import ctypes


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class Cursor:
    def __init__(self, width, height, hotspot, argb):
        self.width, self.height, self.hotspot, self.argb = width, height, hotspot, argb

    def alpha(self, x, y):
        return self.argb[y * self.width + x] >> 24 & 0xFF

    def dark(self, x, y):
        """Opaque and near black (the pixels are premultiplied)."""
        pixel = self.argb[y * self.width + x]
        rgb = (pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF)
        return self.alpha(x, y) > 200 and sum(rgb) < 150

    def __repr__(self):
        return f"{self.width}x{self.height} cursor, hot spot {self.hotspot}"


def current(display):
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open the X display {display}")
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        if not image:
            raise RuntimeError("the X server gave no cursor image")
        try:
            c = image.contents
            argb = [c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height)]
            return Cursor(c.width, c.height, (c.xhot, c.yhot), argb)
        finally:
            x11.XFree(image)
    finally:
        x11.XCloseDisplay(connection)
