"""GNOME's desktop for the end-to-end tests (see desktop.py): mutter, its
compositor, as the X11 window manager of the test's Xvfb, and as a Wayland
compositor nested in it, as weston is (wayland.py). mutter runs without
GNOME Shell, its settings in a GSettings key file of the desktop's own: no
animations, and new windows centred on the screen (GNOME Tweaks' "Center
New Windows"). On Wayland mutter tells no client where a window is; what
mutter receives from its clients (the app_id, the windows they open) and
where it puts each window the harness reads in mutter's log of the Wayland
requests (WAYLAND_DEBUG=server) and of its window geometry
(MUTTER_DEBUG=geometry).
"""

import ctypes
import os
import re
import select
import struct
import subprocess

import accessible
from common import Failure, Unsupported, wait_for
from desktop import FOCUS_COLOUR, WAYLAND_NEEDED, X11_NEEDED, Desktop
from wayland import WaylandDesktop

GNOME_SETTINGS = """[org/gnome/desktop/interface]
enable-animations=false

[org/gnome/mutter]
center-new-windows=true
"""
# Qt's own decoration of a window on a compositor that draws none (mutter):
# the title bar above the contents, a border on the other three sides.
QT_TITLE_BAR, QT_BORDER = 30, 3
QT_FRAME = (0xEF, 0xEF, 0xEF)


def gnome_settings(desk):
    """The environment in which mutter reads the desktop's own settings."""
    desk.write_config("glib-2.0/settings/keyfile", GNOME_SETTINGS)
    return dict(desk.env, GSETTINGS_BACKEND="keyfile")


class CompositorFrames:
    """Tells when the X display's compositing manager has drawn a frame: a
    pixel of the harness's own (a window of one pixel at the screen's top
    left, above the others) changes colour, and the frame is drawn once the
    screen shows the new colour there. The compositor's overlay window,
    where it draws, reports its damage (XDamage), which wakes the wait; the
    screen's pixel, not the damage, decides, for a frame that the compositor
    was drawing as the colour changed damages the overlay too, and with the
    damage reported only as it stops being empty, that frame's report would
    be the only one."""

    def __init__(self, display):
        xlib, damage, composite = (ctypes.CDLL(name) for name in
                                   ("libX11.so.6", "libXdamage.so.1", "libXcomposite.so.1"))
        pointer, xid, number = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        xlib.XOpenDisplay.restype = pointer
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = xid
        xlib.XDefaultRootWindow.argtypes = [pointer]
        xlib.XCreateWindow.restype = xid
        xlib.XCreateWindow.argtypes = [pointer, xid, number, number, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                       number, ctypes.c_uint, pointer, ctypes.c_ulong, ctypes.c_char_p]
        xlib.XGetImage.restype = ctypes.POINTER(_XImage)
        xlib.XGetImage.argtypes = [pointer, xid, number, number, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, number]
        for name, arguments in (("XMapWindow", [pointer, xid]), ("XClearWindow", [pointer, xid]),
                                ("XSetWindowBackground", [pointer, xid, xid]), ("XFlush", [pointer]),
                                ("XSync", [pointer, number]), ("XPending", [pointer]),
                                ("XNextEvent", [pointer, ctypes.c_char_p]), ("XConnectionNumber", [pointer]),
                                ("XFree", [pointer]), ("XCloseDisplay", [pointer])):
            getattr(xlib, name).argtypes = arguments
        composite.XCompositeGetOverlayWindow.restype = xid
        composite.XCompositeGetOverlayWindow.argtypes = [pointer, xid]
        damage.XDamageQueryExtension.argtypes = [pointer, ctypes.POINTER(number), ctypes.POINTER(number)]
        damage.XDamageCreate.restype = xid
        damage.XDamageCreate.argtypes = [pointer, xid, number]
        damage.XDamageSubtract.argtypes = [pointer, xid, xid, xid]
        self.xlib, self.damage_library = xlib, damage
        self.connection = xlib.XOpenDisplay(display.encode())
        if not self.connection:
            raise Failure("cannot open the X display " + display)
        self.root = xlib.XDefaultRootWindow(self.connection)
        event_base, error_base = number(), number()
        damage.XDamageQueryExtension(self.connection, ctypes.byref(event_base), ctypes.byref(error_base))
        report_non_empty = 3
        self.damage = damage.XDamageCreate(
            self.connection, composite.XCompositeGetOverlayWindow(self.connection, self.root), report_non_empty)
        # XSetWindowAttributes with override_redirect (at byte 88) set: no
        # window manager frames or places the pixel.
        attributes = ctypes.create_string_buffer(112)
        struct.pack_into("<i", attributes, 88, 1)
        copy_from_parent, input_output, override_redirect = 0, 1, 1 << 9
        self.pixel = xlib.XCreateWindow(self.connection, self.root, 0, 0, 1, 1, 0, copy_from_parent, input_output,
                                        None, override_redirect, attributes.raw)
        xlib.XMapWindow(self.connection, self.pixel)
        xlib.XSync(self.connection, 0)
        self.colour = 0

    def shown(self):
        """The colour that the screen shows at the pixel, as 0xRRGGBB."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.xlib.XGetImage(self.connection, self.root, 0, 0, 1, 1, all_planes, z_pixmap)
        if not image:
            raise Failure("the X server gave no image of the screen's pixel")
        try:
            # A 24-bit screen holds a pixel in 32 bits, blue in the lowest byte.
            return struct.unpack("<I", ctypes.string_at(image.contents.data, 4))[0] & 0xFFFFFF
        finally:
            self.xlib.XFree(image.contents.data)
            self.xlib.XFree(image)

    def _awake(self):
        """Takes in the damage reports that came, and asks for the next."""
        event = ctypes.create_string_buffer(192)
        while self.xlib.XPending(self.connection):
            self.xlib.XNextEvent(self.connection, event)
        self.damage_library.XDamageSubtract(self.connection, self.damage, 0, 0)

    def next(self):
        """Waits for a frame drawn after this call."""
        self.colour ^= 0xFFFFFF
        self.xlib.XSetWindowBackground(self.connection, self.pixel, self.colour)
        self.xlib.XClearWindow(self.connection, self.pixel)
        self.xlib.XFlush(self.connection)

        def drawn():
            self._awake()
            if self.shown() == self.colour:
                return True
            select.select([self.xlib.XConnectionNumber(self.connection)], [], [], 0.05)
            return False
        try:
            wait_for(drawn, "the compositor to draw a frame")
        except Failure as failure:
            raise Failure("%s; the screen shows #%06x where the pixel, now #%06x, is" % (failure, self.shown(), self.colour))

    def close(self):
        self.xlib.XCloseDisplay(self.connection)


class _XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to its pixels."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]


class MutterX11Desktop(Desktop):
    """mutter as the window manager of the X display, as GNOME on X11 runs it."""

    NEEDED = dict(X11_NEEDED, mutter="mutter")
    TEST_PREFIX = "e2e_gnome_x11_"
    LABELS = ("gnome",)
    # mutter draws every frame in software (llvmpipe): up to 1.3 cores.
    PROCESSORS = 2

    def _start_shell(self):
        self._spawn(["mutter", "--x11", "--replace", "--sm-disable"], env=gnome_settings(self))
        wait_for(lambda: self.window_manager() == "Mutter", "mutter to manage the screen")
        self._frames = CompositorFrames(self.display)

    def close(self):
        if getattr(self, "_frames", None):
            self._frames.close()
            self._frames = None
        super().close()

    def click_at(self, x, y, button="b1c"):
        """mutter 48 takes a press for itself, and hands it to no window, where
        it has not yet taken the pointer's move onto the window (its input
        events are handled as it draws a frame): the pointer is moved there
        first, and the press waits for a frame drawn after the move."""
        self.atspi.Registry.generateMouseEvent(x, y, "abs")
        self._frames.next()
        self.atspi.Registry.generateMouseEvent(x, y, button)


class MutterWaylandDesktop(WaylandDesktop):
    """mutter as a Wayland compositor nested in the X display, as GNOME on
    Wayland runs it."""

    NEEDED = dict(WAYLAND_NEEDED, mutter="mutter")
    TEST_PREFIX = "e2e_gnome_wayland_"
    LABELS = ("gnome", "wayland")
    PROCESSORS = MutterX11Desktop.PROCESSORS

    def _start_shell(self):
        self._toplevels = Toplevels()
        self._requests = os.path.join(self.root, "mutter-requests.log")
        env = dict(gnome_settings(self), WAYLAND_DEBUG="server", MUTTER_DEBUG="geometry",
                   MUTTER_DEBUG_DUMMY_MODE_SPECS="%dx%d" % self.OUTPUT)
        with open(self._requests, "w") as log:
            self.compositor = self._spawn(["mutter", "--nested", "--wayland", "--no-x11",
                                           "--wayland-display=" + self.WAYLAND_SOCKET],
                                          env=env, stdout=log, stderr=subprocess.STDOUT)
        self.env["WAYLAND_DISPLAY"] = self.WAYLAND_SOCKET
        wait_for(lambda: "Using Wayland display name" in self.requests(), "mutter's Wayland display")

    def requests(self):
        """mutter's output: its log of the Wayland requests it receives and
        the events it sends, and of where it puts the windows, among its own
        messages."""
        with open(self._requests, errors="replace") as log:
            return log.read()

    def toplevels(self):
        """The top-level windows that clients have asked mutter for, in
        order (see Toplevels)."""
        with open(self._requests, "rb") as log:
            log.seek(self._toplevels.read)
            lines = log.read().rpartition(b"\n")[0]  # a line that mutter is writing waits for the next look
        self._toplevels.read += len(lines) + 1 if lines else 0
        self._toplevels.follow(lines.decode(errors="replace"))
        return self._toplevels.windows

    def window_ready(self, window):
        """The program takes mutter's word that a window is active with the
        configure event that says so, which it acknowledges once it has
        applied it; the keys sent before that go astray."""
        def acknowledged():
            named = [toplevel for toplevel in self.toplevels() if toplevel.title == window.name]
            return named and named[-1].activated is not None and named[-1].acknowledged >= named[-1].activated
        wait_for(acknowledged, "the program to take the window %r as active" % window.name)

    def window_class(self, program, caption):
        """The app_id that mutter was given for the window with this caption."""
        given = [toplevel.app_id for toplevel in self.toplevels() if toplevel.title == caption]
        if not given:
            raise Failure("mutter was asked for no window %r; %s" % (caption, self.describe()))
        return given[-1]

    def toplevel(self, caption):
        """The last top-level window asked for with this caption, once mutter
        has put it in its place."""
        def placed():
            named = [toplevel for toplevel in self.toplevels() if toplevel.title == caption]
            return named and named[-1].place and named[-1]
        try:
            return wait_for(placed, "mutter to put the window %r in its place" % caption)
        except Failure as failure:
            raise Failure("%s; %s" % (failure, self.describe()))

    def window_origin(self, window):
        """Where mutter put the window, frame and all (see Toplevels); the
        frame is Qt's decoration around the window's contents. A click
        reaches the window once mutter shows it: the border that Qt draws
        left of the contents is then on the screen (but where the pointer
        hides some of it)."""
        toplevel = self.toplevel(window.name)
        left, top = toplevel.place
        if not toplevel.shown:
            _, _, _, height = accessible.extents(window)

            def border():
                strip = [pixel for row in Desktop.pixels(self, left, top + QT_TITLE_BAR, QT_BORDER, height)
                         for pixel in row]
                return strip.count(QT_FRAME) * 5 >= len(strip) * 4
            wait_for(border, "mutter to show the window %r at %s" % (window.name, toplevel.place))
            toplevel.shown = True
        return left + QT_BORDER, top + QT_TITLE_BAR

    def watch_windows(self):
        return RequestWatcher(self)

    def activation_asked(self, token):
        """mutter judges an activation token by the pointer as it is when the
        request to activate a window comes: whether that request has come,
        from its log of requests."""
        return activation_requested(self.requests(), token)

    def wheel(self, accessible, steps):
        """Turns the wheel, and waits for mutter to hand it on as axis events.
        mutter 48 takes a wheel from the X server (XTest's, without scroll
        valuators) as discrete steps of an unknown source, which it hands no
        Wayland client: the program gets a pointer frame with nothing in it
        for each. That is said as what this desktop cannot do."""
        sent = len(self.requests())
        super().wheel(accessible, steps)

        def handed():
            events = pointer_events(self.requests()[sent:])
            if "axis" in events:
                return True
            if empty_frames(events) >= abs(steps):
                raise Unsupported("mutter hands the program XTest's wheel as empty pointer frames "
                                          "(wl_pointer.frame with no axis)")
            return False
        wait_for(handed, "mutter to hand the wheel on to the program (wl_pointer.axis)")

    def hand_on(self, keys, end):
        """mutter hands a key on to the program, or its own close for
        Alt+F4, a moment after it has it, as its log shows (handed_on)."""
        sent = len(self.requests())
        keys()
        wait_for(lambda: handed_on(self.requests()[sent:], end), "mutter to hand the %s on to the program" % end)

    def window_state(self, pid, caption):
        """Whether the window with this caption is active, as mutter last
        configured it, and on top: mutter tells no client which window is,
        so the screen has to show it, no pixel of a window of the test's own
        (focus_client.py) covering where mutter put it. (mutter's log of
        requests does not say which client made a window: the caption tells
        it.)"""
        toplevel = self.toplevel(caption)
        covering = tuple(bytes.fromhex(FOCUS_COLOUR))
        shown = [pixel for row in self.pixels(*toplevel.place, *toplevel.size) for pixel in row]
        return toplevel.active, covering not in shown

    def describe(self):
        return "mutter was asked for the windows: %s" % ", ".join(
            "%r of %s" % (toplevel.title, toplevel.app_id) for toplevel in self.toplevels())


def activation_requested(log, token):
    """Whether mutter's log says a client asked it to activate a window with
    this token (xdg_activation_v1.activate)."""
    return re.search(r"xdg_activation_v1[@#]\d+\.activate\(\"%s\"," % re.escape(token), log) is not None


def handed_on(log, end):
    """Whether mutter's log says it has handed the end on to a client: for
    "key", a key pressed and the modifiers let go after it (the last of a
    chord); for "close", xdg_toplevel.close."""
    pattern = {"key": r"-> wl_keyboard[@#]\d+\.key\(\d+, \d+, \d+, 1\)[\s\S]*"
                      r"-> wl_keyboard[@#]\d+\.modifiers\(\d+, 0, 0, 0, 0\)",
               "close": r"-> xdg_toplevel[@#]\d+\.close\("}[end]
    return re.search(pattern, log) is not None


def pointer_events(log):
    """The wl_pointer events that mutter's log says it sent, by name, in order."""
    return re.findall(r"-> wl_pointer[@#]\d+\.(\w+)\(", log)


def empty_frames(events):
    """How many pointer frames carry no event: a frame closes the pointer's
    move to the control, and any other frame is a wheel's step."""
    return len([event for before, event in zip(["frame"] + events, events) if event == "frame" and before == "frame"])


class Toplevel:
    """A top-level window as a client asked mutter for it: its title, its
    app_id, where mutter put it (the top left corner of its frame) and its
    size (frame and all), whether it is active as mutter last configured
    it, the serial of the last configure event that made it active, the
    last serial that the client acknowledged, and whether the screen has
    shown it."""

    def __init__(self, surface):
        self.surface = surface
        self.title = self.app_id = self.activated = self.place = None
        self.geometry = self.constrained = None
        self.acknowledged = -1
        self.active = self.shown = False

    @property
    def size(self):
        """The size of the window as its client draws it, frame and all (its
        window geometry), or where it gives none, its surface's as mutter
        took it."""
        return self.geometry or self.constrained


class Toplevels:
    """What mutter's log of requests and events says of the top-level
    windows, followed as the log grows. A request names its object by a
    number of its client's own, which is used again once the object is
    gone, so each window is followed from the request that makes it.
    libwayland 1.21 writes an object as interface@number, 1.23 as
    interface#number.

    mutter makes its own window for a top-level one as it handles the
    request, and numbers it (W0, W1 ...; 48 adds the title): the first
    number that its geometry messages name after the request is that
    window's. Where mutter puts a window it says as it constrains it, the
    frame's rectangle after each constraint in turn ("info->current is
    212,138 376x325"; 43 writes "+376,325"), the last one where it stays."""

    LINE = re.compile(r"(?P<event>->)? ?(?P<kind>xdg_surface|xdg_toplevel)[@#](?P<number>\d+)\."
                      r"(?:get_toplevel\(new id xdg_toplevel[@#](?P<made>\d+)\)|set_title\(\"(?P<title>.*)\"\)|"
                      r"set_app_id\(\"(?P<app_id>.*)\"\)|configure\((?P<configured>.*)\)|"
                      r"ack_configure\((?P<acknowledged>\d+)\)|"
                      r"set_window_geometry\(-?\d+, -?\d+, (?P<width>\d+), (?P<height>\d+)\))$")
    GEOMETRY = re.compile(r"GEOMETRY: (?:Constraining W(?P<constraining>\d+)\b|"
                          r"info->current is (?P<left>-?\d+),(?P<top>-?\d+) \+?(?P<width>\d+)[x,](?P<height>\d+) "
                          r"after|.*?\bW(?P<named>\d+)\b)")

    def __init__(self):
        self.windows = []
        self.read = 0
        self._surfaces = {}
        self._toplevels = {}
        self._numbered = {}  # mutter's windows by their numbers, None for those of no top-level window
        self._unnumbered = None
        self._constrained = None

    def follow(self, text):
        for line in text.splitlines():
            found = self.LINE.search(line)
            if found:
                self._request(**found.groupdict())
                continue
            found = self.GEOMETRY.search(line)
            if found:
                self._geometry(**found.groupdict())

    def _request(self, event, kind, number, made, title, app_id, configured, acknowledged, width, height):
        if made:
            toplevel = self._surfaces[number] = self._toplevels[made] = Toplevel(number)
            self.windows.append(toplevel)
            self._unnumbered = toplevel
        elif kind == "xdg_toplevel" and number in self._toplevels:
            toplevel = self._toplevels[number]
            if title is not None:
                toplevel.title = title
            elif app_id is not None:
                toplevel.app_id = app_id
            elif event and configured is not None:
                # Width, height and the states: none, or active (the windows are never maximised).
                toplevel.active = configured.split(", ")[2] != "array[0]"
        elif kind == "xdg_surface" and number in self._surfaces:
            toplevel = self._surfaces[number]
            if event and configured is not None and toplevel.active:
                toplevel.activated = int(configured)
            elif acknowledged is not None:
                toplevel.acknowledged = int(acknowledged)
            elif width is not None:
                toplevel.geometry = (int(width), int(height))

    def _geometry(self, constraining, left, top, width, height, named):
        number = constraining or named
        if number is not None and number not in self._numbered:
            self._numbered[number], self._unnumbered = self._unnumbered, None
        if constraining:
            self._constrained = self._numbered[constraining]
        elif left is not None and self._constrained is not None:
            self._constrained.place = (int(left), int(top))
            self._constrained.constrained = (int(width), int(height))


class RequestWatcher:
    """The windows that clients ask mutter for, from its log of requests."""

    def __init__(self, desk):
        self.desk = desk
        self.seen = len(desk.toplevels())

    def mark(self):
        """The windows asked for since the last mark, by title and app_id."""
        windows = self.desk.toplevels()
        asked, self.seen = windows[self.seen:], len(windows)
        return ["%r of %s" % (toplevel.title, toplevel.app_id) for toplevel in asked]


