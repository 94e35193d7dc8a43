"""Desktops whose Wayland compositor is nested in the private X display
(see desktop.py), and weston's: its scene graph, which tells where it shows
each window, and the keymap that it builds for its clients."""

import collections
import os
import re
import shutil
import subprocess
import tempfile

import x11
from accessible import extents
from common import DEFAULT_TIMEOUT, Failure, wait_for
from desktop import SCREEN, WAYLAND_NEEDED, Desktop
from recorded_clipboards import RECORDINGS


# the output, and without animations, so that a window is shown where and as it
# is at once; and no on-screen keyboard (weston's input method).
WESTON_CONFIG = """\
[shell]
panel-position=none
background-color=0xff204060
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
"""
# The layout of the keymap that weston gives the program: the X layout and
# the keys that type the characters the flows need (see xtest.py's
# XTestInput._give_keys).
KEYMAP_LAYOUT = "zeplo-e2e"
XKB_KEYCODES = "/usr/share/X11/xkb/keycodes/evdev"
_VIEW = re.compile(r"^\tView \d+ \(role (\S+), PID (\d+), surface ID \d+, (.*), 0x[0-9a-f]+\):\n"
                   r"\t\tposition: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n"
                   r"\t\t\[(?:opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)|(fully opaque)|[^]]*)\]", re.M)


# How far a mark of a title bar stands out from the bar's own colour: Qt's
# grey of an inactive window's title and buttons differs by about 150.
MARK_CONTRAST = 90


def close_button_point(band):
    """The middle of the close button in a title bar's pixels (rows of
    (red, green, blue)), or None: the rightmost of the marks that the bar
    shows (its icon, its title, its buttons), which are the pixels that
    stand out from its commonest colour. Qt draws them dark on an active
    window and grey on an inactive one, and a window can still be drawn
    inactive a moment after it has the keyboard."""
    [(background, _)] = collections.Counter(pixel for row in band for pixel in row).most_common(1)
    marked = {}
    for number, row in enumerate(band):
        for column, pixel in enumerate(row):
            if sum(abs(a - b) for a, b in zip(pixel, background)) > MARK_CONTRAST:
                marked.setdefault(column, set()).add(number)
    if not marked:
        return None
    first = last = max(marked)
    while first - 1 in marked:
        first -= 1
    rows = sorted({row for column in range(first, last + 1) for row in marked[column]})
    return (first + last) // 2, (rows[0] + rows[-1]) // 2


class View:
    """A surface as weston shows it: role, client, description (a window's
    title is in it), the rectangle of the surface on the screen, and the part
    of it that the client called opaque, which for Qt's windows is all but
    the title bar and border that it draws itself; rectangles are (left,
    top, right, bottom)."""

    def __init__(self, match):
        self.role, self.pid, self.description = match.group(1), int(match.group(2)), match.group(3)
        self.surface = tuple(int(match.group(i)) for i in range(4, 8))
        if match.group(8) is not None:
            self.opaque = tuple(int(match.group(i)) for i in range(8, 12))
        else:
            self.opaque = self.surface if match.group(12) else None
        title = re.match(r"top-level window '(.*)'(?: of (.*))?$", self.description)
        self.title, self.app_id = title.groups() if title else (None, None)




class WaylandDesktop(Desktop):
    """A desktop whose Wayland compositor is nested in the private X display:
    its output is one window filling the X screen, so the keys and clicks
    that the accessibility registry makes through the X server (XTest) go to
    the compositor, which hands them to its Wayland clients. The program runs
    on Qt's Wayland platform and, like every Wayland client, is not told
    where its windows are: its accessible extents are relative to its
    window. So the harness asks the compositor where each window shows the
    window's contents (window_origin), each compositor in its own way, and
    adds that."""

    NEEDED = WAYLAND_NEEDED
    CLIPBOARD_TAKES_FOCUS = True
    LABELS = ("wayland",)
    WAYLAND_SOCKET = "wayland-0"
    # The compositor's output, at the top left of the X screen: large enough
    # for every window, and no larger, since a compositor that draws it in
    # software (llvmpipe's OpenGL) draws all of it again and again.
    OUTPUT = (800, 600)

    def start_program(self, binary, output=None, **extra_env):
        env = dict(self.env, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **extra_env)
        del env["DISPLAY"]  # nothing of the program may reach the X server behind the compositor
        return self._program(binary, env, output)

    ACTIVATION_VARIABLE = "XDG_ACTIVATION_TOKEN"
    CLIENT_PROTOCOL = "wayland"

    def end_display(self):
        """Ends the compositor (started as self.compositor), which shows the
        program's windows."""
        self.compositor.kill()

    def window_origin(self, window):
        """Where the compositor shows the contents of a top-level window of
        the program (a frame or a message box), once a click there reaches it."""
        raise NotImplementedError

    def window_ready(self, window):
        """A Wayland client takes a window as active when the compositor gives
        it the keyboard, so the keys typed from then reach it; a compositor
        whose own keys wait for more says so."""

    def window_state(self, pid, caption):
        """Whether the window is active and topmost, as the compositor says."""
        raise NotImplementedError

    def middle(self):
        return self.OUTPUT[0] // 2, self.OUTPUT[1] // 2

    def screen_extents(self, accessible):
        """Where a control is on the screen: its extents, relative to its
        top-level window (a popup's too), moved by where the compositor shows
        the window's contents."""
        top = accessible
        while top.parent is not None and top.parent.getRole() != self.atspi.ROLE_APPLICATION:
            top = top.parent
        x, y, width, height = extents(accessible)
        left, upper = self.window_origin(top)
        return x + left, y + upper, width, height

    def pixels(self, x, y, width, height):
        """The screen's pixels, as the compositor shows its output in the X
        display, without the pointer, which it draws too: the pointer is moved
        to the bottom right corner of the output, where no window reaches,
        and the pixels are read until two readings agree, once it has drawn
        that."""
        corner = (self.OUTPUT[0] - 1, self.OUTPUT[1] - 1)
        self.atspi.Registry.generateMouseEvent(corner[0], corner[1], "abs")
        readings = [None]

        def steady():
            readings.append(Desktop.pixels(self, x, y, width, height))
            return readings[-1] == readings[-2] and readings[-1]
        return wait_for(steady, "the screen to stay the same")

    def clipboard(self):
        """The clipboard's text as another Wayland client reads it, as
        text/plain, the first type the program offers. Where the compositor
        offers the selection only to the client with the keyboard focus,
        wl-paste maps a window of its own for a moment; once it has gone, the
        focus is back where it was (clipboard_gone), and the next keys go there."""
        text = self.run(["wl-paste", "--no-newline", "--type", "text/plain"])
        self.clipboard_gone()
        return text

    def clipboard_gone(self):
        """Waits for the window that wl-paste mapped to be gone."""

    # The type whose bytes wl-copy offers of a recording.
    OFFERED_TYPE = "text/plain;charset=utf-8"

    def offer(self, recording, selection="CLIPBOARD"):
        """Puts a recording of recorded_clipboards.py on the clipboard as
        another Wayland client does: wl-copy offers its UTF-8 plain text under
        that type and under the plain-text types it adds itself (text/plain,
        TEXT, STRING, UTF8_STRING). Where the compositor takes a selection
        only from the client with the keyboard focus, wl-copy maps a window of
        its own for a moment; it goes to the background once the selection is
        set, and serves it from there. The primary selection is X11's here."""
        if selection != "CLIPBOARD":
            raise Failure("the primary selection is offered on X11 alone")
        path = os.path.join(self.root, "offered-" + recording)
        with open(path, "wb") as offered:
            offered.write(RECORDINGS[recording].texts[self.OFFERED_TYPE])
        # mutter has been seen to give wl-copy's window no focus now and then,
        # and wl-copy then waits for it: a copy that has set nothing is made
        # again, as a person copies again.
        for attempt in range(3):
            with open(path, "rb") as offered:
                copier = self._spawn(["wl-copy", "--type", self.OFFERED_TYPE], stdin=offered)
            try:
                wait_for(lambda: copier.poll() == 0, "wl-copy to set the clipboard to %s" % recording,
                         timeout=10 if attempt < 2 else DEFAULT_TIMEOUT)
                break
            except Failure:
                copier.kill()
                if attempt == 2:
                    raise
        self.clipboard_gone()
        if not getattr(self, "_offered_types", None):
            self._offered_types = self.run(["wl-paste", "--list-types"]).split()
            self.clipboard_gone()
            print("wl-copy offers %s as %s" % (recording, " ".join(self._offered_types)))


class WestonDesktop(WaylandDesktop):
    """weston 10 with its X11 backend, in place of openbox. Its desktop shell
    places each window where it likes; the harness finds it in the scene
    graph of weston's debug protocol (hence --debug)."""

    NEEDED = dict(WAYLAND_NEEDED, **{"weston": "weston", "weston-debug": "weston", "weston-screenshooter": "weston"})
    OUTPUT = SCREEN
    TEST_PREFIX = "e2e_wayland_"

    def _start_shell(self):
        # xkbcommon looks only in the folders of its search path that exist when weston starts.
        self._layout_file = os.path.join(self.env["XDG_CONFIG_HOME"], "xkb", "symbols", KEYMAP_LAYOUT)
        os.makedirs(os.path.dirname(self._layout_file))
        config = os.path.join(self.root, "weston.ini")
        with open(config, "w") as ini:
            ini.write(WESTON_CONFIG)
        self.compositor = self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--width=%d" % self.OUTPUT[0],
                                       "--height=%d" % self.OUTPUT[1], "--shell=desktop-shell.so",
                                       "--socket=" + self.WAYLAND_SOCKET, "--idle-time=0", "--debug",
                                       "--config=" + config])
        self.env["WAYLAND_DISPLAY"] = self.WAYLAND_SOCKET
        wait_for(lambda: any(view.description.startswith("background for output") for view in self.views()),
                 "weston's desktop shell")
        self._rules = x11.rules_names(self.run(["xprop", "-root", "_XKB_RULES_NAMES"]))

    def _start(self):
        super()._start()
        # weston's X11 backend moves its pointer by the steps of the X pointer,
        # from where it last saw it, and keeps it on its output. Sent to the far
        # corner and back to the origin, it ends up held at the origin, where
        # the X pointer is, and follows it exactly from then on.
        for x, y in ((SCREEN[0] - 1, SCREEN[1] - 1), (0, 0)):
            self.atspi.Registry.generateMouseEvent(x, y, "abs")

    def views(self):
        """The surfaces that weston shows, topmost first."""
        return self.scene()[0]

    def scene(self):
        """The surfaces that weston shows, topmost first, and whether its
        output has been drawn since anything last changed on it."""
        graph = self.run(["weston-debug", "scene-graph"])
        return read_scene(graph)

    def describe(self):
        """What weston shows, for a failing test to say."""
        try:
            views, drawn = self.scene()
        except Exception as error:
            return "weston shows nothing readable (%s)" % error
        return "weston shows%s:\n%s" % ("" if drawn else " (drawing)", "\n".join(
            "  %s of %d, %s at %s, contents at %s" % (view.role, view.pid, view.description, view.surface, view.opaque)
            for view in views))

    def window_view(self, window):
        """weston's view of a top-level window of the program (a frame or a
        message box), once it shows all of the window's contents and a click
        there reaches it: weston finds the surface under the pointer among
        those it drew last, so a window (or a popup) mapped since its last
        repaint would not get the click yet."""
        _, _, width, height = extents(window)
        pid = window.get_process_id()

        def shown():
            views, drawn = self.scene()
            views = [view for view in views if view.role == "xdg_toplevel" and view.pid == pid
                     and view.title == window.name and view.opaque is not None
                     and (view.opaque[2] - view.opaque[0], view.opaque[3] - view.opaque[1]) == (width, height)]
            return views[0] if len(views) == 1 and drawn else None
        try:
            return wait_for(shown, "weston to show the window %r, %dx%d" % (window.name, width, height))
        except Failure as failure:
            raise Failure("%s; it shows %s" % (failure, [(view.role, view.description, view.surface, view.opaque)
                                                         for view in self.views()]))

    def window_class(self, program, caption):
        """The app_id that weston was given for the program's window with this
        caption, as its scene graph shows it."""
        views = [view for view in self.views()
                 if view.role == "xdg_toplevel" and view.pid == program.process.pid and view.title == caption]
        if not views:
            raise Failure("weston shows no window %r of the program; %s" % (caption, self.describe()))
        return views[0].app_id

    def window_origin(self, window):
        """What weston shows of the window's contents begins at the top left
        corner of what the program marked opaque: its window without the
        title bar and border that Qt draws."""
        return self.window_view(window).opaque[:2]

    def close_window(self, window):
        """Clicks the close button of the window's title bar: weston has no
        key that closes a window, and on Wayland the program draws its own
        title bar (Qt's decoration). The button is the mark that the title
        bar shows rightmost."""
        view = self.window_view(window)
        left, right, top = view.opaque[0], view.opaque[2], view.surface[1]  # above the contents, within the borders
        point = close_button_point(self.pixels(left, top, right - left, view.opaque[1] - top))
        if point is None:
            raise Failure("the title bar of %r shows no close button" % window.name)
        self.atspi.Registry.generateMouseEvent(left + point[0], top + point[1], "b1c")

    def pixels(self, x, y, width, height):
        """The screen's pixels, as weston draws them afresh for a screenshot,
        without the pointer, which weston draws too: it is moved to the
        bottom right corner, where no window reaches, first."""
        corner = (SCREEN[0] - 1, SCREEN[1] - 1)
        self.atspi.Registry.generateMouseEvent(corner[0], corner[1], "abs")
        wait_for(lambda: all(view.surface[0] > corner[0] - 64 and view.surface[1] > corner[1] - 64
                             for view in self.views() if view.role == "wl_pointer-cursor"),
                 "the pointer to reach the corner")
        shots = tempfile.mkdtemp(dir=self.root)
        try:
            subprocess.run(["weston-screenshooter"], env=self.env, cwd=shots, capture_output=True, check=True,
                           timeout=DEFAULT_TIMEOUT)
            [shot] = os.listdir(shots)
            data = subprocess.run(["convert", os.path.join(shots, shot), "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                                   "-depth", "8", "rgb:-"], capture_output=True, check=True,
                                  timeout=DEFAULT_TIMEOUT).stdout
        finally:
            shutil.rmtree(shots)
        return x11.rows(data, width, height)

    def clipboard_gone(self):
        """weston offers the selection only to the client with the keyboard
        focus, so wl-paste maps a window of its own; once weston has taken it
        down, the focus is back. It is read as text/plain: weston 10 cancels
        the program's offer once a client drops the last offer made of it (Qt
        does so itself when the program's focused window closes), and its own
        copy of the clipboard then keeps only the first type offered."""
        wait_for(lambda: not any(view.title == "wl-clipboard" for view in self.views()), "wl-paste's window to go")

    def _spare_keycodes(self):
        # Only keys that weston's keymap can name.
        names = xkb_key_names()
        return [code for code in super()._spare_keycodes() if code in names]

    def _give_keys(self, text):
        given = len(self._given)
        super()._give_keys(text)
        if len(self._given) != given:
            self._update_keymap()

    def _update_keymap(self):
        # weston does not read the X server's keymap: it builds its own from the
        # rule names on the X root window, and again whenever they change. So the
        # keys given characters are written into a layout of this desktop's own,
        # the X layout with those keys, which the rule names then name.
        rule_set, model, layout, variant, options = self._rules
        with open(self._layout_file, "w") as symbols:
            symbols.write(layout_symbols(layout, variant, self._given, xkb_key_names()))
        x11.set_root_property(self.display, "_XKB_RULES_NAMES",
                           "\0".join([rule_set, model, KEYMAP_LAYOUT, "", options]).encode() + b"\0")


def xkb_key_names():
    """xkbcommon's names of the keys, by X keycode, as weston's keymap uses them."""
    with open(XKB_KEYCODES) as keycodes:
        return key_names(keycodes.read())


def key_names(keycodes):
    """The names of the keys by keycode, from an xkb keycodes file
    ("<AE01> = 10;"); aliases ("alias <LatE> = <AE02>;") name none."""
    return {int(code): name for name, code in re.findall(r"^\s*<(\w+)>\s*=\s*(\d+);", keycodes, re.M)}


def layout_symbols(layout, variant, given, names):
    """An xkb symbols file of the X layout (and variant) with the keys given
    characters (by character, their keycodes) typing them."""
    included = (layout or "us") + ("(%s)" % variant if variant else "")
    lines = ['default xkb_symbols "basic" {', '    include "%s"' % included]
    lines += ["    key <%s> { [ U%04X ] };" % (names[keycode], ord(char)) for char, keycode in sorted(given.items())]
    return "\n".join(lines + ["};", ""])


def read_scene(graph):
    """The surfaces that weston-debug's scene graph shows, topmost first,
    and whether weston's output has been drawn since anything last changed."""
    return [View(match) for match in _VIEW.finditer(graph)], "repaint status: no repaint" in graph
