# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""A minimal D-Bus client on the standard library: method calls and their
replies, and the signals a match rule asks the bus for.

Enough of the wire format for what the harness asks (the bus's own calls and
AT-SPI's): EXTERNAL authentication, little-endian messages, the basic types,
arrays, structs, dict entries and variants.
"""

import collections
import os
import socket
import struct
import time

_ALIGN = {"y": 1, "b": 4, "n": 2, "q": 2, "i": 4, "u": 4, "h": 4, "x": 8, "t": 8, "d": 8,
          "s": 4, "o": 4, "g": 1, "a": 4, "(": 8, "{": 8, "v": 1}
_FIXED = {"y": "B", "b": "I", "n": "h", "q": "H", "i": "i", "u": "I", "h": "I", "x": "q",
          "t": "Q", "d": "d"}
_METHOD_CALL, _METHOD_RETURN, _ERROR, _SIGNAL = 1, 2, 3, 4
_PATH, _INTERFACE, _MEMBER, _ERROR_NAME, _REPLY_SERIAL, _DESTINATION, _SENDER, _SIGNATURE = (
    1, 2, 3, 4, 5, 6, 7, 8)


Signal = collections.namedtuple("Signal", "sender path interface member values")


class DBusError(Exception):
    def __init__(self, name, text):
        super().__init__(f"{name}: {text}")
        self.name = name


def split_signature(signature):
    """The complete types of `signature`, one by one."""
    types, index = [], 0
    while index < len(signature):
        end = _complete_type_end(signature, index)
        types.append(signature[index:end])
        index = end
    return types


def _complete_type_end(signature, index):
    code = signature[index]
    if code == "a":
        return _complete_type_end(signature, index + 1)
    if code in "({":
        close = ")" if code == "(" else "}"
        index += 1
        while signature[index] != close:
            index = _complete_type_end(signature, index)
        return index + 1
    return index + 1


class _Writer:
    def __init__(self):
        self.data = bytearray()

    def pad(self, alignment):
        self.data += b"\0" * (-len(self.data) % alignment)

    def write(self, kind, value):
        code = kind[0]
        self.pad(_ALIGN[code])
        if code in _FIXED:
            self.data += struct.pack("<" + _FIXED[code], value)
        elif code in "so":
            raw = value.encode()
            self.data += struct.pack("<I", len(raw)) + raw + b"\0"
        elif code == "g":
            self.data += struct.pack("<B", len(value)) + value.encode() + b"\0"
        elif code == "v":
            signature, inner = value
            self.write("g", signature)
            self.write(signature, inner)
        elif code == "a":
            at = len(self.data)
            self.data += b"\0\0\0\0"
            self.pad(_ALIGN[kind[1]])
            start = len(self.data)
            items = value.items() if kind[1] == "{" else value
            for item in items:
                self.write(kind[1:], item)
            self.data[at:at + 4] = struct.pack("<I", len(self.data) - start)
        elif code in "({":
            for part, item in zip(split_signature(kind[1:-1]), value):
                self.write(part, item)
        else:
            raise ValueError(f"cannot write D-Bus type {kind!r}")


class _Reader:
    def __init__(self, data, position=0):
        self.data, self.position = data, position

    def read(self, kind):
        code = kind[0]
        self.position += -self.position % _ALIGN[code]
        if code in _FIXED:
            fmt = "<" + _FIXED[code]
            (value,) = struct.unpack_from(fmt, self.data, self.position)
            self.position += struct.calcsize(fmt)
            return bool(value) if code == "b" else value
        if code in "sog":
            if code == "g":
                length = self.data[self.position]
                self.position += 1
            else:
                (length,) = struct.unpack_from("<I", self.data, self.position)
                self.position += 4
            text = self.data[self.position:self.position + length].decode()
            self.position += length + 1
            return text
        if code == "v":
            return self.read(self.read("g"))
        if code == "a":
            (length,) = struct.unpack_from("<I", self.data, self.position)
            self.position += 4
            self.position += -self.position % _ALIGN[kind[1]]
            end = self.position + length
            items = []
            while self.position < end:
                items.append(self.read(kind[1:]))
            return dict(items) if kind[1] == "{" else items
        if code in "({":
            return tuple(self.read(part) for part in split_signature(kind[1:-1]))
        raise ValueError(f"cannot read D-Bus type {kind!r}")


def _socket_address(address):
    for entry in address.split(";"):
        transport, _, params = entry.partition(":")
        if transport != "unix":
            continue
        keys = dict(p.split("=", 1) for p in params.split(",") if "=" in p)
        if "path" in keys:
            return keys["path"]
        if "abstract" in keys:
            return "\0" + keys["abstract"]
    raise ValueError(f"no unix socket in the D-Bus address {address!r}")


class Connection:
    def __init__(self, address, timeout=10.0):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(_socket_address(address))
        self.buffer = b""
        self.serial = 0
        # Signals that arrived while waiting for replies, oldest first.
        self.signals = []
        uid = str(os.getuid()).encode().hex()
        self.sock.sendall(b"\0AUTH EXTERNAL " + uid.encode() + b"\r\n")
        reply = self._read_line()
        if not reply.startswith(b"OK "):
            raise DBusError("auth", reply.decode(errors="replace"))
        self.sock.sendall(b"BEGIN\r\n")
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "Hello")

    def close(self):
        self.sock.close()

    def _read_line(self):
        while b"\r\n" not in self.buffer:
            self._receive()
        line, _, self.buffer = self.buffer.partition(b"\r\n")
        return line

    def _receive(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise DBusError("disconnected", "the bus closed the connection")
        self.buffer += chunk

    def _take(self, count):
        while len(self.buffer) < count:
            self._receive()
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def call(self, destination, path, interface, member, signature="", args=()):
        """Calls a method and returns the values of its reply as a list."""
        self.serial += 1
        body = _Writer()
        for kind, value in zip(split_signature(signature), args):
            body.write(kind, value)
        fields = [(_PATH, ("o", path)), (_INTERFACE, ("s", interface)),
                  (_MEMBER, ("s", member)), (_DESTINATION, ("s", destination))]
        if signature:
            fields.append((_SIGNATURE, ("g", signature)))
        header = _Writer()
        for kind, value in (("y", ord("l")), ("y", _METHOD_CALL), ("y", 0), ("y", 1),
                            ("u", len(body.data)), ("u", self.serial), ("a(yv)", fields)):
            header.write(kind, value)
        header.pad(8)
        self.sock.sendall(bytes(header.data + body.data))
        while True:
            kind, fields, body = self._next_message()
            if kind == _SIGNAL:
                self._keep_signal(fields, body)
                continue
            if fields.get(_REPLY_SERIAL) != self.serial:
                continue  # a reply to nobody
            values = _Reader(body).read(f"({fields.get(_SIGNATURE, '')})") if body else ()
            if kind == _ERROR:
                text = values[0] if values and isinstance(values[0], str) else ""
                raise DBusError(fields.get(_ERROR_NAME, "error"), text)
            return list(values)

    def add_match(self, rule):
        """Asks the bus for the signals `rule` matches (D-Bus match rule syntax)."""
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "AddMatch", "s", (rule,))

    def wait_signals(self, seconds):
        """Every signal received within `seconds`, those kept earlier first."""
        deadline = time.monotonic() + seconds
        previous = self.sock.gettimeout()
        try:
            while (remaining := deadline - time.monotonic()) > 0:
                self.sock.settimeout(remaining)
                try:
                    kind, fields, body = self._next_message()
                except (socket.timeout, TimeoutError):
                    break
                if kind == _SIGNAL:
                    self._keep_signal(fields, body)
        finally:
            self.sock.settimeout(previous)
        signals, self.signals = self.signals, []
        return signals

    def _keep_signal(self, fields, body):
        values = _Reader(body).read(f"({fields.get(_SIGNATURE, '')})") if body else ()
        self.signals.append(Signal(fields.get(_SENDER), fields.get(_PATH),
                                   fields.get(_INTERFACE), fields.get(_MEMBER), list(values)))

    def _next_message(self):
        # Taken from the buffer only once whole, so a timeout loses nothing.
        while len(self.buffer) < 16:
            self._receive()
        if self.buffer[0:1] != b"l":
            raise DBusError("protocol", "only little-endian messages are read")
        body_length, _, fields_length = struct.unpack_from("<III", self.buffer, 4)
        header_length = 16 + fields_length
        message = self._take(header_length + (-header_length % 8) + body_length)
        fields = dict(_Reader(message[:header_length], 12).read("a(yv)"))
        return message[1], fields, message[len(message) - body_length:]
