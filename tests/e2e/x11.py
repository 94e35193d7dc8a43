"""What the X server says of the windows on it, as other programs read it
(xprop, import, xev), and the readings of those answers."""

import ctypes
import os
import re
import subprocess

from common import DEFAULT_TIMEOUT, Failure, wait_for


def listed_windows(answer):
    """The windows that xprop says a property lists, as hexadecimal ids
    ("_NET_CLIENT_LIST(WINDOW): window id # 0x400006, 0x600003")."""
    return answer.split("#")[-1].replace(",", " ").split()


def active_windows(answer):
    """The window manager's active window as xprop answers for
    _NET_ACTIVE_WINDOW, in a list, or no window: a window manager that holds
    none says 0x0, or has not set the property yet."""
    return [window for window in listed_windows(answer) if re.fullmatch("0x[0-9a-f]+", window) and int(window, 16)]


def is_window_of(answer, pid, caption):
    """Whether xprop's answer for _NET_WM_PID and _NET_WM_NAME names that
    process and caption."""
    return ("_NET_WM_PID(CARDINAL) = %d\n" % pid in answer
            and '_NET_WM_NAME(UTF8_STRING) = "%s"' % caption in answer)


def quoted(answer):
    """The strings of an xprop answer, in order ('WM_CLASS(STRING) =
    "zeplo", "jp.zeplo.Zeplo"')."""
    return re.findall(r'"([^"]*)"', answer)


def window_class(answer):
    """The class of WM_CLASS, the second of its instance and class."""
    found = quoted(answer)
    if len(found) != 2:
        raise Failure("no WM_CLASS of an instance and a class: %s" % found)
    return found[1]


def checked_window(answer):
    """The window that _NET_SUPPORTING_WM_CHECK names, or None before a
    window manager runs ("_NET_SUPPORTING_WM_CHECK: not found.")."""
    words = answer.split()
    return words[-1] if "#" in words else None


def wm_name(answer):
    """The _NET_WM_NAME of an xprop answer; empty where it has none."""
    found = re.findall(r'"(.*)"', answer)
    return found[0] if found else ""


def rules_names(answer):
    """The five names of _XKB_RULES_NAMES (rules, model, layout, variant,
    options), empty where xprop gives fewer."""
    return (quoted(answer) + [""] * 5)[:5]


def rows(data, width, height):
    """Raw RGB bytes as (red, green, blue) rows."""
    if len(data) != width * height * 3:
        raise Failure("read %d bytes of a %dx%d picture" % (len(data), width, height))
    return [[tuple(data[(row * width + column) * 3:(row * width + column) * 3 + 3]) for column in range(width)]
            for row in range(height)]


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def _open(xlib, display):
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("cannot open the X display " + display)
    return connection


def take_test_keyboard(display):
    """Makes XTest's the keyboard of the X display from its start. The X
    server's keyboard takes the keymap of the device that sent the last key,
    and tells every client of the change when another sends one; a window
    manager then lets go of its keys (Alt+F4) and takes them again, and a key
    that comes between goes to the window instead. Every key of the flows is
    XTest's, so once its first has been pressed here, before the desktop's
    programs start, the keymap never changes under them."""
    xlib, xtest = _xlib(), ctypes.CDLL("libXtst.so.6")
    xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    connection = _open(xlib, display)
    shift = xlib.XKeysymToKeycode(connection, 0xFFE1)  # Shift_L, which alone does nothing
    for pressed in (1, 0):
        xtest.XTestFakeKeyEvent(connection, shift, pressed, 0)
    xlib.XSync(connection, 0)
    xlib.XCloseDisplay(connection)


def set_root_property(display, name, value):
    """Sets a STRING property on the X root window, through Xlib."""
    xlib = _xlib()
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    connection = _open(xlib, display)
    XA_STRING, PROP_MODE_REPLACE = 31, 0
    xlib.XChangeProperty(connection, xlib.XDefaultRootWindow(connection),
                         xlib.XInternAtom(connection, name.encode(), 0), XA_STRING, 8, PROP_MODE_REPLACE, value,
                         len(value))
    xlib.XCloseDisplay(connection)  # sends the request and waits for the server to take it


class X11Queries:
    """The X server's windows as the window manager lists them, mixed into
    a desktop: it needs the desktop's run() and env."""

    def x_window(self, pid, caption):
        """The X window of the top-level window with this caption of the
        process, among those that the window manager lists."""
        for window in self._root_windows("_NET_CLIENT_LIST"):
            if is_window_of(self.run(["xprop", "-id", window, "_NET_WM_PID", "_NET_WM_NAME"]), pid, caption):
                return int(window, 16)
        raise Failure("the window manager lists no window %r of process %d" % (caption, pid))

    def _root_windows(self, name):
        """The windows that a property of the root window lists."""
        return listed_windows(self.run(["xprop", "-root", name]))

    def holds_active(self, pid, caption):
        """Whether the window manager's active window (EWMH's
        _NET_ACTIVE_WINDOW) is the process's window with this caption."""
        active = self._active_windows()
        return bool(active) and is_window_of(self.run(["xprop", "-id", active[0], "_NET_WM_PID", "_NET_WM_NAME"]),
                                             pid, caption)

    def active_window_name(self):
        """The window manager's active window, named for a failure to say."""
        active = self._active_windows()
        if not active:
            return "no window"
        return "%s %s" % (active[0], " ".join(quoted(self.run(["xprop", "-id", active[0], "_NET_WM_NAME"]))))

    def _active_windows(self):
        return active_windows(self.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]))

    def window_state(self, pid, caption):
        """Whether the process's top-level window with this caption is the
        active window and the topmost, as the window manager says in EWMH's
        _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST_STACKING (bottom to top)."""
        window = self.x_window(pid, caption)
        active = [int(listed, 16) for listed in self._active_windows()]
        stacking = [int(listed, 16) for listed in self._root_windows("_NET_CLIENT_LIST_STACKING")]
        return active == [window], stacking[-1:] == [window]

    def window_class(self, program, caption):
        """The name by which a dock or a task switcher ties the program's
        window with this caption to a desktop entry: the class of its
        WM_CLASS, read from the X server."""
        answer = self.run(["xprop", "-id", str(self.x_window(program.process.pid, caption)), "WM_CLASS"])
        try:
            return window_class(answer)
        except Failure as failure:
            raise Failure("the window %r has %s" % (caption, failure))

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle, as (red, green, blue) rows,
        read from the X server by another program."""
        data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                               "-depth", "8", "rgb:-"], env=self.env, capture_output=True, check=True,
                              timeout=DEFAULT_TIMEOUT).stdout
        return rows(data, width, height)

    def watch_windows(self):
        """A watcher of the windows that the desktop shows: its mark()
        returns those mapped since the last mark."""
        return RootWatcher(self)

    def window_manager(self):
        """The name of the X window manager, as it names itself on the root
        window (EWMH's _NET_SUPPORTING_WM_CHECK); empty before one runs."""
        check = checked_window(self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]))
        return wm_name(self.run(["xprop", "-id", check, "_NET_WM_NAME"])) if check else ""


class RootWatcher:
    """Records the X events of the screen's top-level windows (xev on the
    root window). A mark is a property change on the root window; because
    the server delivers events in order, every event before a mark has been
    recorded once the mark is seen."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.marks = 0
        self.text = ""
        self.process = desktop._spawn(["xev", "-root", "-event", "substructure", "-event", "property"],
                                      stdout=subprocess.PIPE)
        os.set_blocking(self.process.stdout.fileno(), False)

    def mark(self):
        """The windows mapped on the screen since the last mark, as xev
        describes their MapNotify events."""
        self.marks += 1
        name = "_ZEPLO_E2E_MARK_%d" % self.marks
        seen = "(%s)" % name
        # xev may not be listening yet at the first mark, so set it until it is seen.
        def recorded():
            self.desktop.run(["xprop", "-root", "-f", name, "8s", "-set", name, "mark"])
            self._read()
            return seen in self.text
        wait_for(recorded, "xev to record " + name)
        upto, self.text = self.text.split(seen, 1)
        return [event.strip() for event in upto.split("\n\n") if event.strip().startswith("MapNotify")]

    def _read(self):
        try:
            chunk = self.process.stdout.read()
        except BlockingIOError:
            return
        if chunk:
            self.text += chunk.decode(errors="replace")


