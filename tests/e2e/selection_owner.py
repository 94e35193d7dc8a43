#!/usr/bin/python3
"""Another program's text on X11, as the program meets it: the clipboard or
the primary selection owned with the targets and bytes of a recording
(recorded_clipboards.py), or that text dragged onto a window and dropped
(XDND). It calls Xlib, like focus_client.py, and needs no client library.

Usage: selection_owner.py

It takes commands, one a line, on standard input, and ends at its end:

  own SELECTION NAME  owns SELECTION (CLIPBOARD or PRIMARY) with the
                      recording NAME and prints "owned"; it lists the
                      recording's targets as they were recorded, converts
                      each text target to its recorded bytes and refuses
                      the others (pictures, the programs' own formats),
                      which were listed but not recorded
  drag NAME           maps a window of its own at the screen's top left and
                      prints "ready X Y", the middle of that window; a
                      press of the first button there, a move and a release
                      over another window drag the recording's text there
                      as XDND's source, with the recording's text targets,
                      and it prints "dropped" once the window has taken the
                      text, or "refused"

Each conversion that it serves is said on standard error, which goes to the
desktop's log.
"""

import ctypes
import select
import struct
import sys
import time

from recorded_clipboards import RECORDINGS

EVENT_SIZE = 192  # XEvent, on a 64-bit machine
BUTTON_PRESS, BUTTON_RELEASE, MOTION_NOTIFY, MAP_NOTIFY, PROPERTY_NOTIFY = 4, 5, 6, 19, 28
SELECTION_CLEAR, SELECTION_REQUEST, SELECTION_NOTIFY, CLIENT_MESSAGE = 29, 30, 31, 33
XDND_VERSION = 5
# The types of the text targets' data: a MIME type's is the type itself.
DATA_TYPES = {"TEXT": "COMPOUND_TEXT"}


def say(line):
    print(line, flush=True)


class Source:
    """One window of its own, which owns a selection or drags."""

    def __init__(self):
        self.xlib = xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow", "XCreateSimpleWindow", "XInternAtom", "XGetSelectionOwner"):
            getattr(xlib, name).restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                             ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                             ctypes.c_ulong]
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XGetAtomName.restype = ctypes.c_void_p
        xlib.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XFree.argtypes = [ctypes.c_void_p]
        xlib.XConnectionNumber.argtypes = xlib.XPending.argtypes = xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                         ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                            ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                            ctypes.POINTER(ctypes.c_void_p)]
        xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                               ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                               ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        xlib.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("no X display")
        self.root = xlib.XDefaultRootWindow(self.display)
        self.window = xlib.XCreateSimpleWindow(self.display, self.root, 0, 0, 200, 60, 0, 0, 0x808080)
        # PropertyChange, for the server's time; ButtonPress, ButtonRelease,
        # PointerMotion and StructureNotify, for a drag.
        xlib.XSelectInput(self.display, self.window, 1 << 22 | 1 << 2 | 1 << 3 | 1 << 6 | 1 << 17)
        self.event = ctypes.create_string_buffer(EVENT_SIZE)
        self.owned = {}  # selection atom: recording
        self.time = 0
        self.mapped = False
        self.drag = None

    def atom(self, name):
        return self.xlib.XInternAtom(self.display, name.encode(), 0)

    def atom_name(self, atom):
        name = self.xlib.XGetAtomName(self.display, atom)
        if not name:
            return None
        text = ctypes.string_at(name).decode(errors="replace")
        self.xlib.XFree(name)
        return text

    def server_time(self):
        """The X server's time now, from a change of a property of its own."""
        self.time = None
        self.change(self.window, self.atom("_ZEPLO_E2E_TIME"), self.atom("STRING"), 8, b"now")
        while self.time is None:
            self.dispatch(None)
        return self.time

    def change(self, window, prop, kind, format, data):
        # Xlib takes the values of a property of 32-bit values as C longs.
        count = len(data) // 8 if format == 32 else len(data)
        self.xlib.XChangeProperty(self.display, window, prop, kind, format, 0, ctypes.c_char_p(data), count)

    def own(self, selection, name):
        atom = self.atom(selection)
        self.owned[atom] = RECORDINGS[name]
        self.xlib.XSetSelectionOwner(self.display, atom, self.window, self.server_time())
        return self.xlib.XGetSelectionOwner(self.display, atom) == self.window

    def send(self, event_type, window, fields):
        event = struct.pack("<i4xQi4xQ", event_type, 0, 1, 0) + fields
        buffer = ctypes.create_string_buffer(event.ljust(EVENT_SIZE, b"\0"), EVENT_SIZE)
        self.xlib.XSendEvent(self.display, window, 0, 0, buffer)
        self.xlib.XFlush(self.display)

    def serve(self):
        """Answers a SelectionRequest: the recording's targets, or a text
        target's bytes, in the property the requestor named; any other
        target is refused (no property)."""
        requestor, selection, target, prop, stamp = struct.unpack("<5Q", self.event.raw[40:80])
        recording = self.owned.get(selection)
        name = self.atom_name(target)
        prop = prop or target  # an obsolete requestor names no property
        if recording is None:
            prop = 0
        elif name == "TARGETS":
            atoms = [self.atom(each) for each in recording.targets]
            self.change(requestor, prop, self.atom("ATOM"), 32, struct.pack("<%dQ" % len(atoms), *atoms))
        elif name == "TIMESTAMP" and name in recording.targets:
            self.change(requestor, prop, self.atom("INTEGER"), 32, struct.pack("<Q", self.time))
        elif name in recording.texts:
            self.change(requestor, prop, self.atom(DATA_TYPES.get(name, name)), 8, recording.texts[name])
        else:
            prop = 0
        print("selection_owner: %s of %s: %s" % (name, self.atom_name(selection), "served" if prop else "refused"),
              file=sys.stderr, flush=True)
        self.send(SELECTION_NOTIFY, requestor, struct.pack("<5Q", requestor, selection, target, prop, stamp))

    def start_drag(self, name):
        """Maps the window whose press starts the drag; returns its middle."""
        recording = RECORDINGS[name]
        self.drag = {"recording": recording, "target": None, "accepted": False, "waiting": False,
                     "position": None, "dropped": False}
        self.owned[self.atom("XdndSelection")] = recording
        types = [self.atom(each) for each in recording.texts]
        self.change(self.window, self.atom("XdndTypeList"), self.atom("ATOM"), 32,
                    struct.pack("<%dQ" % len(types), *types))
        self.xlib.XMapWindow(self.display, self.window)
        self.xlib.XFlush(self.display)
        self.wait(lambda: self.mapped, 30)
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.xlib.XTranslateCoordinates(self.display, self.window, self.root, 100, 30, x, y, child)
        return x.value, y.value

    def xdnd_target(self, x, y):
        """The window under the point that takes XDND's drops (XdndAware),
        and its version; the window managers' frames take none."""
        window = self.root
        while True:
            left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
            self.xlib.XTranslateCoordinates(self.display, self.root, window, x, y, left, top, child)
            if not child.value or child.value == self.window:
                return None, 0
            window = child.value
            version = self.property_number(window, "XdndAware")
            if version is not None:
                return window, min(version, XDND_VERSION)

    def property_number(self, window, name):
        kind, format, count, after, data = (ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(),
                                            ctypes.c_void_p())
        self.xlib.XGetWindowProperty(self.display, window, self.atom(name), 0, 1, 0, 0, kind, format, count, after,
                                     data)
        value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if data.value and count.value else None
        if data.value:
            self.xlib.XFree(data)
        return value

    def xdnd(self, window, message, *data):
        fields = struct.pack("<QQi4x", window, self.atom(message), 32) + struct.pack("<5Q", *(list(data) + [0] * 5)[:5])
        self.send(CLIENT_MESSAGE, window, fields)

    def on_motion(self, x, y, stamp):
        drag = self.drag
        target, version = self.xdnd_target(x, y)
        if target != drag["target"]:
            if drag["target"]:
                self.xdnd(drag["target"], "XdndLeave", self.window)
            drag.update(target=target, accepted=False, waiting=False)
            if target:
                types = [self.atom(each) for each in drag["recording"].texts]
                self.xdnd(target, "XdndEnter", self.window, version << 24 | (len(types) > 3), *types[:3])
        drag["position"] = (x, y, stamp)
        self.send_position()

    def send_position(self):
        # One position at a time: the next once the target has answered this one.
        drag = self.drag
        if drag["target"] and drag["position"] and not drag["waiting"]:
            x, y, stamp = drag["position"]
            drag["position"] = None
            drag["waiting"] = True
            self.xdnd(drag["target"], "XdndPosition", self.window, 0, x << 16 | y, stamp, self.atom("XdndActionCopy"))

    def on_release(self, stamp):
        drag = self.drag
        self.wait(lambda: not drag["waiting"] and not drag["position"], 5)
        if drag["target"] and drag["accepted"]:
            self.xdnd(drag["target"], "XdndDrop", self.window, 0, stamp)
            say("dropped" if self.wait(lambda: drag["dropped"], 5) else "refused")
        else:
            if drag["target"]:
                self.xdnd(drag["target"], "XdndLeave", self.window)
            say("refused")
        self.drag = None

    def on_message(self):
        kind, = struct.unpack("<Q", self.event.raw[40:48])
        data = struct.unpack("<5Q", self.event.raw[56:96])
        drag = self.drag
        if drag is None or data[0] != drag["target"]:
            return
        if kind == self.atom("XdndStatus"):
            drag["accepted"] = bool(data[1] & 1)
            drag["waiting"] = False
            self.send_position()
        elif kind == self.atom("XdndFinished"):
            drag["dropped"] = bool(data[1] & 1)

    def dispatch(self, timeout):
        if not self.xlib.XPending(self.display):
            if not select.select([self.xlib.XConnectionNumber(self.display)], [], [], timeout)[0]:
                return
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, self.event)
            kind, = struct.unpack("<i", self.event.raw[:4])
            if kind == MAP_NOTIFY:
                self.mapped = True
            elif kind == PROPERTY_NOTIFY and struct.unpack("<Q", self.event.raw[32:40])[0] == self.window:
                self.time, = struct.unpack("<Q", self.event.raw[48:56])
            elif kind == SELECTION_REQUEST:
                self.serve()
            elif kind == SELECTION_CLEAR:
                self.owned.pop(struct.unpack("<Q", self.event.raw[40:48])[0], None)
            elif kind == CLIENT_MESSAGE:
                self.on_message()
            elif self.drag and kind == MOTION_NOTIFY:
                x, y = struct.unpack("<2i", self.event.raw[72:80])
                self.on_motion(x, y, struct.unpack("<Q", self.event.raw[56:64])[0])
            elif self.drag and kind == BUTTON_PRESS:
                self.xlib.XSetSelectionOwner(self.display, self.atom("XdndSelection"), self.window,
                                             struct.unpack("<Q", self.event.raw[56:64])[0])
            elif self.drag and kind == BUTTON_RELEASE:
                self.on_release(struct.unpack("<Q", self.event.raw[56:64])[0])

    def wait(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while not condition() and time.monotonic() < deadline:
            self.dispatch(max(0, deadline - time.monotonic()))
        return condition()

    def fileno(self):
        return self.xlib.XConnectionNumber(self.display)


def main():
    source = Source()
    while True:
        ready = select.select([sys.stdin, source], [], [])[0]
        if source in ready:
            source.dispatch(0)
        if sys.stdin in ready:
            line = sys.stdin.readline()
            if not line:
                return
            command, *arguments = line.split()
            if command == "own":
                say("owned" if source.own(*arguments) else "unowned")
            elif command == "drag":
                say("ready %d %d" % source.start_drag(*arguments))


if __name__ == "__main__":
    main()
