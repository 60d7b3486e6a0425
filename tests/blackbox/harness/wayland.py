# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""What a Wayland client asked its compositor for, read from its own protocol
log (WAYLAND_DEBUG=client on its standard error).

Object ids are reused once the compositor has deleted them, so every
`new id` starts a new record: a toplevel destroyed and one created later under
the same id are two toplevels.
"""

import re

_LINE = re.compile(r"^\[\s*[\d.]+\]\s+(->\s+)?(\w+)@(\d+)\.(\w+)\((.*)\)\s*$")
_ARG = re.compile(r'"(?:[^"\\]|\\.)*"|[^,]+')
# zxdg_toplevel_decoration_v1's mode where the compositor draws the frame.
SERVER_SIDE = 2
_OBJECT = re.compile(r"^(?:new id )?(\w+|\[unknown\])@(\d+)$")


def _args(text):
    values = []
    for token in _ARG.findall(text):
        token = token.strip()
        if token.startswith('"'):
            values.append(token[1:-1])
            continue
        match = _OBJECT.match(token)
        if match:
            values.append((match.group(1), int(match.group(2))))
        elif token == "nil":
            values.append(None)
        else:
            try:
                values.append(float(token) if "." in token else int(token))
            except ValueError:
                values.append(token)
    return values


class Toplevel:
    def __init__(self, object_id, xdg_surface, surface):
        self.id = object_id
        self.xdg_surface = xdg_surface
        self.surface = surface
        self.title = None
        self.app_id = None
        self.parent = None
        self.parent_set = False
        # Every state request in order: set_fullscreen, set_maximized, unset_...
        self.states = []
        self.min_size = None
        self.max_size = None
        self.window_geometry = None
        self.opaque = None
        # Whether the compositor said it draws the decorations itself
        # (xdg-decoration's server-side mode): their size it tells no client.
        self.server_side_decorated = False
        self.mapped = False
        self.destroyed = False

    def client_offset(self):
        """Where the client area starts in the surface: the opaque rectangle
        Qt declares around it, inside its own decorations."""
        return self.opaque[:2] if self.opaque else (0, 0)

    def __repr__(self):
        return f"xdg_toplevel@{self.id}({self.title!r})"


class CursorImage:
    """One buffer the client attached to its cursor surface."""

    def __init__(self, over, hotspot, buffer_size, scale):
        self.over = over
        self.hotspot = hotspot
        self.buffer_size = buffer_size
        self.scale = scale

    def __repr__(self):
        buffer = "nil" if self.buffer_size is None else "%dx%d" % self.buffer_size
        return (f"cursor over {self.over}: buffer {buffer}, scale {self.scale}, "
                f"hot spot {self.hotspot}")


class ProtocolLog:
    """Reads the program's log as it grows; `update()` takes in the new lines."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.toplevels = []
        self.cursor_images = []
        # (toplevel, x, y) in surface coordinates at each enter and motion.
        self.pointer_positions = []
        # (toplevel, state) of each button event: 1 pressed, 0 released.
        self.pointer_buttons = []
        # How many activations the client had asked for before each button
        # event, so that what a click made it ask is told from what came before.
        self.activations_before_button = []
        # The toplevel with the keyboard focus after each enter or leave
        # (None: none of the client's), in order.
        self.keyboard_focus = []
        # The toplevel of each surface the client asked to activate, in order.
        self.activations = []
        # ("map" | "destroy" | "focus" | "activate", toplevel) in the order
        # they happened: what came between two of them.
        self.events = []
        self._by_id = {}
        self._surface_of_xdg = {}
        self._toplevel_of_surface = {}
        self._regions = {}
        self._buffers = {}
        self._scales = {}
        self._cursor = {}
        self._decorated = {}
        self._entered = None

    def update(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        end = data.rfind(b"\n") + 1
        self.offset += end
        for line in data[:end].decode(errors="replace").splitlines():
            match = _LINE.match(line)
            if match:
                outgoing, interface, object_id, message, args = match.groups()
                self._take(bool(outgoing), interface, int(object_id), message, _args(args))
        return self

    def alive(self, title_regex):
        """Toplevels not destroyed whose title matches, oldest first."""
        pattern = re.compile(title_regex)
        return [t for t in self.toplevels
                if not t.destroyed and t.title is not None and pattern.search(t.title)]

    def _take(self, outgoing, interface, object_id, message, args):
        handler = getattr(self, f"_{interface}_{message}", None)
        if handler is not None and (outgoing or message in ("enter", "leave", "motion", "button",
                                                             "configure")):
            handler(object_id, args)

    def _xdg_wm_base_get_xdg_surface(self, _, args):
        (_, xdg_surface), (_, surface) = args[0], args[1]
        self._surface_of_xdg[xdg_surface] = surface

    def _xdg_surface_get_toplevel(self, xdg_surface, args):
        toplevel = Toplevel(args[0][1], xdg_surface, self._surface_of_xdg.get(xdg_surface))
        self.toplevels.append(toplevel)
        self._by_id[toplevel.id] = toplevel
        self._toplevel_of_surface[toplevel.surface] = toplevel

    def _xdg_surface_set_window_geometry(self, xdg_surface, args):
        for toplevel in reversed(self.toplevels):
            if toplevel.xdg_surface == xdg_surface and not toplevel.destroyed:
                toplevel.window_geometry = tuple(args)
                return

    def _zxdg_decoration_manager_v1_get_toplevel_decoration(self, _, args):
        (_, decoration), (_, toplevel) = args[0], args[1]
        self._decorated[decoration] = self._toplevel(toplevel)

    def _zxdg_toplevel_decoration_v1_configure(self, object_id, args):
        toplevel = self._decorated.get(object_id)
        if toplevel:
            toplevel.server_side_decorated = args[0] == SERVER_SIDE

    def _toplevel(self, object_id):
        return self._by_id.get(object_id)

    def _xdg_toplevel_set_title(self, object_id, args):
        if self._toplevel(object_id):
            self._toplevel(object_id).title = args[0]

    def _xdg_toplevel_set_app_id(self, object_id, args):
        if self._toplevel(object_id):
            self._toplevel(object_id).app_id = args[0]

    def _xdg_toplevel_set_parent(self, object_id, args):
        toplevel = self._toplevel(object_id)
        if toplevel:
            toplevel.parent_set = True
            toplevel.parent = self._toplevel(args[0][1]) if args[0] else None

    def _xdg_toplevel_set_min_size(self, object_id, args):
        if self._toplevel(object_id):
            self._toplevel(object_id).min_size = tuple(args)

    def _xdg_toplevel_set_max_size(self, object_id, args):
        if self._toplevel(object_id):
            self._toplevel(object_id).max_size = tuple(args)

    def _state(self, object_id, name):
        if self._toplevel(object_id):
            self._toplevel(object_id).states.append(name)

    def _xdg_toplevel_set_fullscreen(self, object_id, _):
        self._state(object_id, "set_fullscreen")

    def _xdg_toplevel_unset_fullscreen(self, object_id, _):
        self._state(object_id, "unset_fullscreen")

    def _xdg_toplevel_set_maximized(self, object_id, _):
        self._state(object_id, "set_maximized")

    def _xdg_toplevel_unset_maximized(self, object_id, _):
        self._state(object_id, "unset_maximized")

    def _xdg_toplevel_destroy(self, object_id, _):
        toplevel = self._by_id.pop(object_id, None)
        if toplevel:
            toplevel.destroyed = True
            self.events.append(("destroy", toplevel))

    def _wl_region_add(self, object_id, args):
        self._regions[object_id] = tuple(args)

    def _wl_surface_set_opaque_region(self, surface, args):
        toplevel = self._toplevel_of_surface.get(surface)
        if toplevel and args[0]:
            toplevel.opaque = self._regions.get(args[0][1])

    def _wl_shm_pool_create_buffer(self, _, args):
        self._buffers[args[0][1]] = (args[2], args[3])

    def _wl_surface_set_buffer_scale(self, surface, args):
        self._scales[surface] = args[0]

    def _wl_surface_attach(self, surface, args):
        buffer = args[0]
        if surface in self._cursor:
            size = None if buffer is None else self._buffers.get(buffer[1], (0, 0))
            self.cursor_images.append(
                CursorImage(self._entered, self._cursor[surface], size,
                            self._scales.get(surface, 1)))
            return
        toplevel = self._toplevel_of_surface.get(surface)
        if toplevel and buffer is not None and not toplevel.destroyed and not toplevel.mapped:
            toplevel.mapped = True
            self.events.append(("map", toplevel))

    def _wl_pointer_set_cursor(self, _, args):
        if args[1] is not None:
            self._cursor[args[1][1]] = (args[2], args[3])

    def _wl_pointer_enter(self, _, args):
        self._entered = self._toplevel_of_surface.get(args[1][1]) if args[1] else None
        self.pointer_positions.append((self._entered, args[2], args[3]))

    def _wl_pointer_motion(self, _, args):
        self.pointer_positions.append((self._entered, args[1], args[2]))

    def _wl_pointer_leave(self, _, _args):
        self._entered = None

    def _wl_pointer_button(self, _, args):
        self.pointer_buttons.append((self._entered, args[-1]))
        self.activations_before_button.append(len(self.activations))

    def _wl_keyboard_enter(self, _, args):
        self.keyboard_focus.append(self._toplevel_of_surface.get(args[1][1]) if args[1] else None)
        self.events.append(("focus", self.keyboard_focus[-1]))

    def _wl_keyboard_leave(self, _, _args):
        self.keyboard_focus.append(None)

    def _xdg_activation_v1_activate(self, _, args):
        self.activations.append(self._toplevel_of_surface.get(args[1][1]) if args[1] else None)
        self.events.append(("activate", self.activations[-1]))
