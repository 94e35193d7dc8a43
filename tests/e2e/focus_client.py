#!/usr/bin/python3
"""A window of the test's own, as another program's would be: it takes the
keyboard focus, and asks the desktop for an activation token as a launcher
does before it starts a program, or comes forward with one. One colour fills
it, so that a screenshot shows where it covers another window.

Usage: focus_client.py {wayland,x11} WIDTH HEIGHT RRGGBB [FIRST]

It maps its window, filled with the colour RRGGBB and named
zeplo-e2e-RRGGBB, in the middle of the screen (where the desktop lets it
choose) and prints "focused" once it has the keyboard focus, then takes
commands, one a line, on standard input, and ends at its end:

  clicked        prints "clicked" once the window has had the harness's
                 last click, or "unclicked" after 5 s
  token APP_ID   asks for a token for the program of that app_id, on the
                 strength of the last click on the window (or the focus
                 given to it), and prints "token TOKEN", or "refused"
  activate TOKEN asks the desktop to activate the window with the token,
                 and prints "active" once it is, or "refused" after 5 s
  ended TOKEN    (X11) prints "ended" once a program has ended the startup
                 notification of that id ("remove" on _NET_STARTUP_INFO),
                 or "pending" after 5 s
  activated TOKEN  (X11) prints "activated" once a program has asked the
                 window manager to activate a window of its own
                 (_NET_ACTIVE_WINDOW from an application) at the time that
                 id carries, or "unactivated" and the times it heard asked
                 for after 5 s

On Wayland the token is xdg-activation-v1's (XDG_ACTIVATION_TOKEN); on X11
it is a startup notification's id with the X server's time just after the
click
(DESKTOP_STARTUP_ID), which it announces with _NET_STARTUP_INFO as a
launcher does, and which carries that time to _NET_ACTIVE_WINDOW.

The Wayland client speaks the protocol itself, over the compositor's socket,
and the X11 one calls Xlib: the tests need no client library of their own.
The Wayland client numbers its window's objects from FIRST up (1000 by default):
mutter's log of requests names an object by its client's number alone, and
two windows of the test's own are told apart by theirs.
"""

import ctypes
import mmap
import os
import select
import socket
import struct
import sys
import time



def say(line):
    print(line, flush=True)


class WaylandClient:
    """The few requests and events of the Wayland protocol that the window
    needs: a shared-memory buffer in an xdg_toplevel, the seat's keyboard
    and pointer for the focus and the serial of a click, and
    xdg_activation_v1."""

    def __init__(self, width, height, colour, first=1000):
        path = os.environ["WAYLAND_DISPLAY"]
        if not path.startswith("/"):
            path = os.path.join(os.environ["XDG_RUNTIME_DIR"], path)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 2  # 1 is wl_display
        self.handlers = {}
        self.globals = {}
        self.incoming = b""
        self.focused = False
        self.serial = None
        self.clicked = False
        self.token = None
        self.activated = False
        self.configured = None
        self.mapped = False
        self.registry = self.new(self.on_global)
        self.send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        self.roundtrip()
        self.compositor = self.bind("wl_compositor", 4)
        # A client numbers its objects one after the other: the numbers below
        # FIRST go to regions, which want no answer.
        while self.next_id < first:
            self.send(self.compositor, 1, struct.pack("<I", self.new()))  # wl_compositor.create_region
        self.shm = self.bind("wl_shm", 1)
        self.wm_base = self.bind("xdg_wm_base", 1, self.on_wm_base)
        self.seat = self.bind("wl_seat", 5, self.on_seat)
        self.activation = self.bind("xdg_activation_v1", 1) if "xdg_activation_v1" in self.globals else None
        self.roundtrip()  # the seat's capabilities: its keyboard and pointer
        self.surface = self.new()
        self.send(self.compositor, 0, struct.pack("<I", self.surface))  # wl_compositor.create_surface
        self.xdg_surface = self.new(self.on_xdg_surface)
        self.send(self.wm_base, 2, struct.pack("<II", self.xdg_surface, self.surface))  # get_xdg_surface
        self.toplevel = self.new(self.on_toplevel)
        self.send(self.xdg_surface, 1, struct.pack("<I", self.toplevel))  # get_toplevel
        self.send(self.toplevel, 2, string("zeplo-e2e-%06x" % colour))  # set_title
        self.send(self.toplevel, 3, string("jp.zeplo.e2e"))  # set_app_id
        self.send(self.surface, 6)  # commit: the compositor configures the window
        while self.configured is None:
            self.dispatch()
        self.send(self.xdg_surface, 4, struct.pack("<I", self.configured))  # ack_configure
        self.send(self.surface, 1, struct.pack("<Iii", self.buffer(width, height, colour), 0, 0))  # attach
        self.send(self.surface, 2, struct.pack("<iiii", 0, 0, width, height))  # damage
        self.send(self.surface, 6)  # commit
        self.mapped = True

    def new(self, handler=None):
        number = self.next_id
        self.next_id += 1
        self.handlers[number] = handler
        return number

    def send(self, target, opcode, arguments=b"", fds=()):
        message = struct.pack("<II", target, (8 + len(arguments)) << 16 | opcode) + arguments
        if fds:
            self.socket.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack("<%di" % len(fds), *fds))])
        else:
            self.socket.sendall(message)

    def bind(self, interface, version, handler=None):
        name, offered = self.globals[interface]
        number = self.new(handler)
        self.send(self.registry, 0, struct.pack("<I", name) + string(interface)
                  + struct.pack("<II", min(version, offered), number))
        return number

    def buffer(self, width, height, colour):
        size = width * height * 4
        memory = os.memfd_create("zeplo-e2e-focus")
        os.ftruncate(memory, size)
        with mmap.mmap(memory, size) as pixels:
            pixels.write(struct.pack("<I", 0xFF000000 | colour) * (width * height))
        pool = self.new()
        self.send(self.shm, 0, struct.pack("<Ii", pool, size), fds=(memory,))  # wl_shm.create_pool
        buffer = self.new()
        self.send(pool, 0, struct.pack("<Iiiiii", buffer, 0, width, height, width * 4, 1))  # XRGB8888
        os.close(memory)
        return buffer

    def roundtrip(self):
        done = []
        callback = self.new(lambda opcode, body: done.append(True))
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        while not done:
            self.dispatch()

    def dispatch(self, timeout=None):
        """Reads and handles the events that have come, waiting up to
        timeout seconds for one (for ever without one); False where none came."""
        if len(self.incoming) < 8:
            if not select.select([self.socket], [], [], timeout)[0]:
                return False
            data, ancillary, _, _ = self.socket.recvmsg(65536, socket.CMSG_SPACE(16 * 4))
            if not data:
                raise SystemExit("the compositor closed the connection")
            for level, kind, fds in ancillary:  # the keyboard's keymap, which this window has no use for
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    for fd in struct.unpack("<%di" % (len(fds) // 4), fds[:len(fds) // 4 * 4]):
                        os.close(fd)
            self.incoming += data
        while len(self.incoming) >= 8:
            target, word = struct.unpack("<II", self.incoming[:8])
            size = word >> 16
            if len(self.incoming) < size:
                break
            body, self.incoming = self.incoming[8:size], self.incoming[size:]
            if target == 1 and word & 0xFFFF == 0:
                raise SystemExit("Wayland error: %r" % body)
            handler = self.handlers.get(target)
            if handler:
                handler(word & 0xFFFF, body)
        return True

    def on_global(self, opcode, body):
        if opcode == 0:
            name, length = struct.unpack("<II", body[:8])
            interface = body[8:8 + length - 1].decode()
            version, = struct.unpack("<I", body[8 + (length + 3) // 4 * 4:][:4])
            self.globals[interface] = (name, version)

    def on_wm_base(self, opcode, body):
        if opcode == 0:  # ping
            self.send(self.wm_base, 3, body[:4])

    def on_xdg_surface(self, opcode, body):
        if opcode == 0:
            self.configured, = struct.unpack("<I", body[:4])
            if self.mapped:  # a later configure (the window made active, say) is taken as it comes
                self.send(self.xdg_surface, 4, body[:4])
                self.send(self.surface, 6)

    def on_toplevel(self, opcode, body):
        if opcode == 0:  # configure: width, height and the states, 4 being activated
            count, = struct.unpack("<I", body[8:12])
            self.activated = 4 in struct.unpack("<%dI" % (count // 4), body[12:12 + count])

    def on_seat(self, opcode, body):
        if opcode == 0:
            capabilities, = struct.unpack("<I", body[:4])
            if capabilities & 1:
                self.send(self.seat, 0, struct.pack("<I", self.new(self.on_pointer)))  # get_pointer
            if capabilities & 2:
                self.send(self.seat, 1, struct.pack("<I", self.new(self.on_keyboard)))  # get_keyboard

    def on_keyboard(self, opcode, body):
        if opcode == 1:  # enter
            self.focused = True
            self.serial, = struct.unpack("<I", body[:4])
        elif opcode == 2:  # leave
            self.focused = False

    def on_pointer(self, opcode, body):
        if opcode == 3:  # button: serial, time, button, state
            serial, _, _, state = struct.unpack("<IIII", body[:16])
            if state == 1:
                self.serial = serial
                self.clicked = True

    def wait(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while not condition() and time.monotonic() < deadline:
            self.dispatch(max(0, deadline - time.monotonic()))
        return condition()

    def ask_token(self, app_id):
        if self.activation is None or self.serial is None:
            return None
        tokens = []
        token = self.new(lambda opcode, body: tokens.append(body[4:4 + struct.unpack("<I", body[:4])[0] - 1]))
        self.send(self.activation, 1, struct.pack("<I", token))  # get_activation_token
        self.send(token, 0, struct.pack("<II", self.serial, self.seat))  # set_serial
        self.send(token, 1, string(app_id))  # set_app_id
        self.send(token, 2, struct.pack("<I", self.surface))  # set_surface
        self.send(token, 3)  # commit
        self.wait(lambda: tokens, 5)
        return tokens[0].decode() if tokens else None

    def await_click(self):
        # mutter takes a token only with the serial of the last press, which
        # may still be on its way when the harness asks.
        clicked = self.wait(lambda: self.clicked, 5)
        self.clicked = False
        return clicked

    def activate(self, token):
        if self.activation is None:
            return False
        self.send(self.activation, 2, string(token) + struct.pack("<I", self.surface))
        return self.wait(lambda: self.activated and self.focused, 5)

    def fileno(self):
        return self.socket.fileno()


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class X11Client:
    """The window through Xlib: its focus, the X server's time, and the
    startup notification messages of EWMH."""

    EVENT_SIZE = 192  # XEvent, on a 64-bit machine
    FOCUS_IN, FOCUS_OUT, BUTTON_PRESS, PROPERTY_NOTIFY, CLIENT_MESSAGE = 9, 10, 4, 28, 33

    def __init__(self, width, height, colour):
        self.xlib = xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow", "XCreateSimpleWindow", "XInternAtom"):
            getattr(xlib, name).restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XDisplayWidth.argtypes = xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                             ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                             ctypes.c_ulong]
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XConnectionNumber.argtypes = xlib.XPending.argtypes = xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                         ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("no X display")
        self.root = xlib.XDefaultRootWindow(self.display)
        left = (xlib.XDisplayWidth(self.display, 0) - width) // 2
        top = (xlib.XDisplayHeight(self.display, 0) - height) // 2
        self.window = xlib.XCreateSimpleWindow(self.display, self.root, left, top, width, height, 0, 0, colour)
        self.set_text("WM_NAME", "STRING", "zeplo-e2e-%06x" % colour)
        self.set_text("_NET_WM_NAME", "UTF8_STRING", "zeplo-e2e-%06x" % colour)
        # A place of its own (PPosition and PSize in WM_NORMAL_HINTS), which window managers keep.
        self.set_numbers("WM_NORMAL_HINTS", "WM_SIZE_HINTS", [1 << 2 | 1 << 3, left, top, width, height] + [0] * 13)
        self.set_numbers("_NET_WM_PID", "CARDINAL", [os.getpid()])
        # ButtonPress, StructureNotify, FocusChange and PropertyChange; on the
        # root window PropertyChange, with which the startup notification
        # messages come, and SubstructureNotify, with which a program's
        # requests to the window manager come.
        xlib.XSelectInput(self.display, self.window, 1 << 2 | 1 << 17 | 1 << 21 | 1 << 22)
        xlib.XSelectInput(self.display, self.root, 1 << 19 | 1 << 22)
        xlib.XMapWindow(self.display, self.window)
        xlib.XFlush(self.display)
        self.focused = False
        self.clicked = False
        self.time = None
        self.event = ctypes.create_string_buffer(self.EVENT_SIZE)
        self.time_property = self.atom("_ZEPLO_E2E_TIME")
        self.startup_info = {self.atom(name): name for name in ("_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO")}
        self.messages = {}  # a startup notification message as it comes, by its sender's window
        self.removed = set()
        self.active_window = self.atom("_NET_ACTIVE_WINDOW")
        self.activation_times = []  # of other windows' requests to be activated, from an application

    def atom(self, name):
        return self.xlib.XInternAtom(self.display, name.encode(), 0)

    def set_text(self, name, kind, text):
        data = text.encode()
        self.xlib.XChangeProperty(self.display, self.window, self.atom(name), self.atom(kind), 8, 0,
                                  ctypes.c_char_p(data), len(data))

    def set_numbers(self, name, kind, numbers):
        # Xlib takes a property of 32-bit values as C longs.
        data = struct.pack("<%dq" % len(numbers), *numbers)
        self.xlib.XChangeProperty(self.display, self.window, self.atom(name), self.atom(kind), 32, 0,
                                  ctypes.c_char_p(data), len(numbers))

    def dispatch(self, timeout=None):
        if not self.xlib.XPending(self.display):
            if not select.select([self.xlib.XConnectionNumber(self.display)], [], [], timeout)[0]:
                return False
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, self.event)
            kind, = struct.unpack("<i", self.event.raw[:4])
            if kind == self.FOCUS_IN:
                self.focused = True
            elif kind == self.FOCUS_OUT:
                self.focused = False
            elif kind == self.BUTTON_PRESS:
                self.clicked = True
            elif (kind == self.PROPERTY_NOTIFY and self.event_window() == self.window
                  and struct.unpack("<Q", self.event.raw[40:48])[0] == self.time_property):
                self.time, = struct.unpack("<Q", self.event.raw[48:56])
            elif kind == self.CLIENT_MESSAGE:
                self.on_startup_info()
                self.on_activation()
        return True

    def event_window(self):
        return struct.unpack("<Q", self.event.raw[32:40])[0]

    def on_startup_info(self):
        """Gathers a startup notification message, twenty bytes an event,
        up to its NUL, and keeps the ids that a "remove" ends."""
        kind = self.startup_info.get(struct.unpack("<Q", self.event.raw[40:48])[0])
        sender = self.event_window()
        if kind is None or (kind == "_NET_STARTUP_INFO" and sender not in self.messages):
            return
        text = (b"" if kind == "_NET_STARTUP_INFO_BEGIN" else self.messages[sender]) + self.event.raw[56:76]
        self.messages[sender] = text
        if b"\0" in text:
            del self.messages[sender]
            message = text.split(b"\0", 1)[0].decode(errors="replace")
            if message.startswith("remove:"):
                self.removed.add(startup_id(message))

    def on_activation(self):
        """Keeps the time of another window's request to be activated that
        comes from an application (source 1): the 32-bit data's first two
        values, longs in Xlib's event."""
        if struct.unpack("<Q", self.event.raw[40:48])[0] != self.active_window or self.event_window() == self.window:
            return
        source, stamp = struct.unpack("<2q", self.event.raw[56:72])
        if source == 1:
            self.activation_times.append(stamp)

    def activated(self, token):
        stamp = int(token.rsplit("_TIME", 1)[1])
        return self.wait(lambda: stamp in self.activation_times, 5), self.activation_times

    def wait(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while not condition() and time.monotonic() < deadline:
            self.dispatch(max(0, deadline - time.monotonic()))
        return condition()

    def client_message(self, kind, data, format, mask):
        """An EWMH message about this window, sent to the root window."""
        event = struct.pack("<i4xQi4xQQQi4x", self.CLIENT_MESSAGE, 0, 1, 0, self.window, self.atom(kind), format)
        buffer = ctypes.create_string_buffer((event + data).ljust(self.EVENT_SIZE, b"\0"), self.EVENT_SIZE)
        self.xlib.XSendEvent(self.display, self.root, 0, mask, buffer)
        self.xlib.XFlush(self.display)

    def ask_token(self, app_id):
        # The X server's time now, after the click, from a change of a
        # property of its own: kwin takes the time it handles a click as the
        # window's user time, a moment after the click's own.
        self.time = None
        self.set_text("_ZEPLO_E2E_TIME", "STRING", "now")
        self.xlib.XFlush(self.display)
        self.wait(lambda: self.time is not None, 5)
        token = "zeplo-e2e-%d_TIME%d" % (os.getpid(), self.time)
        # The startup notification's "new" message, twenty bytes a message, to whoever watches for it.
        message = ('new: ID="%s" NAME="%s" SCREEN=0 WMCLASS="%s"' % (token, app_id, app_id)).encode() + b"\0"
        for start in range(0, len(message), 20):
            self.client_message("_NET_STARTUP_INFO_BEGIN" if start == 0 else "_NET_STARTUP_INFO",
                                message[start:start + 20].ljust(20, b"\0"), 8, 1 << 22)
        return token

    def ended(self, token):
        return self.wait(lambda: token in self.removed, 5)

    def await_click(self):
        clicked = self.wait(lambda: self.clicked, 5)
        self.clicked = False
        return clicked

    def activate(self, token):
        stamp = int(token.rsplit("_TIME", 1)[1])
        # From an application (1), at the time the token carries; to the window manager.
        self.client_message("_NET_ACTIVE_WINDOW", struct.pack("<5q", 1, stamp, 0, 0, 0), 32, 1 << 19 | 1 << 20)
        return self.wait(lambda: self.focused, 5)

    def fileno(self):
        return self.xlib.XConnectionNumber(self.display)


def startup_id(message):
    """The ID of a startup notification message: KEY=VALUE pairs after the
    message's kind, a value in quotes where it holds a space, a quote or a
    backslash, which a backslash then escapes."""
    text = message.split(":", 1)[1]
    start = text.find("ID=")
    while start > 0 and text[start - 1] != " ":
        start = text.find("ID=", start + 1)
    if start < 0:
        return None
    rest, value, quoted, escaped = text[start + 3:], "", False, False
    for character in rest:
        if escaped:
            value, escaped = value + character, False
        elif character == "\\":
            escaped = True
        elif character == '"':
            quoted = not quoted
        elif character == " " and not quoted:
            break
        else:
            value += character
    return value


def main(argv):
    if len(argv) not in (5, 6) or argv[1] not in ("wayland", "x11"):
        sys.exit("usage: focus_client.py {wayland,x11} WIDTH HEIGHT RRGGBB [FIRST]")
    size, colour = (int(argv[2]), int(argv[3])), int(argv[4], 16)
    if argv[1] == "wayland":
        client = WaylandClient(*size, colour, *(int(first) for first in argv[5:]))
    else:
        client = X11Client(*size, colour)
    if not client.wait(lambda: client.focused, 30):
        sys.exit("the window was given no focus")
    say("focused")
    while True:
        ready = select.select([sys.stdin, client], [], [])[0]
        if client in ready:
            client.dispatch(0)
        if sys.stdin in ready:
            line = sys.stdin.readline()
            if not line:
                return
            command, _, argument = line.strip().partition(" ")
            if command == "token":
                token = client.ask_token(argument)
                say("token " + token if token else "refused")
            elif command == "activate":
                say("active" if client.activate(argument) else "refused")
            elif command == "clicked":
                say("clicked" if client.await_click() else "unclicked")
            elif command == "ended":
                say("ended" if client.ended(argument) else "pending")
            elif command == "activated":
                activated, times = client.activated(argument)
                say("activated" if activated else "unactivated %s" % ",".join(map(str, times)))


if __name__ == "__main__":
    main(sys.argv)
