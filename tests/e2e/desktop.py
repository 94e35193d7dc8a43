"""A private desktop for one end-to-end test, and the program driven on it.

Each test process builds its own: an Xvfb display on a free number, a D-Bus
session bus with the accessibility bus behind it, and openbox, all with a
runtime directory and home of their own, so that the single-instance lock,
the clipboard and the accessibility registry belong to this test alone, in
the users' locale. The program is found and driven through AT-SPI as a
screen reader sees it. WestonDesktop is the same with weston, a Wayland
compositor nested in the X display, in place of openbox, and the program on
Qt's Wayland platform; gnome_kde.py adds GNOME's and KDE's compositors.

Every process that the desktop starts carries a token in its environment;
when the desktop closes it stops them, then looks for any process that still
carries the token (D-Bus activates services on its own) and ends it too.
"""

import contextlib
import ctypes
import json
import glob
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

SKIPPED = 77  # CTest's SKIP_RETURN_CODE for these tests

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The commands every desktop needs and the Debian packages that bring them.
COMMON_NEEDED = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "xprop": "x11-utils",
    "xmodmap": "x11-xserver-utils",
    "import": "imagemagick",
    BUS_LAUNCHER: "at-spi2-core",
}
# Those of the X11 desktops besides their window manager.
X11_NEEDED = dict(COMMON_NEEDED, **{"xclip": "xclip", "xev": "x11-utils", "xwininfo": "x11-utils"})
# Those of the Wayland desktops besides their compositor; Qt's Wayland
# platform is a plugin that comes with qt6-wayland.
QT_WAYLAND_PLUGIN = (glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so")
                     or ["/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so"])[0]
WAYLAND_NEEDED = dict(COMMON_NEEDED, **{"convert": "imagemagick", "wl-paste": "wl-clipboard",
                                        QT_WAYLAND_PLUGIN: "qt6-wayland"})
TOKEN_VARIABLE = "ZEPLO_E2E_DESKTOP"
# The locale the program's users run, in which every desktop runs unless told otherwise.
USERS_LOCALE = "ja_JP.UTF-8"
OPENBOX_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")
SCREEN = (1280, 1024)
# A window of the test's own, as another program's would be, and its colour,
# which no window of the program shows.
FOCUS_CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "focus_client.py")
FOCUS_COLOUR = "ff00ff"
# How long a wait may take before it fails; only a failing wait takes it all,
# so it is generous for a machine that runs many desktops on two cores.
DEFAULT_TIMEOUT = 30.0


class Failure(Exception):
    pass


class Unsupported(Failure):
    """What a desktop cannot do for a flow, as the desktop showed it: the
    flow says so and goes on with what it can check there."""


def require(commands, modules=()):
    """Ends the test as skipped when the Debian packages it needs are missing
    (see skip). commands maps a command, or a file by its full path, to its
    package."""
    missing = {package for command, package in commands.items()
               if not (os.path.exists(command) if os.path.isabs(command) else shutil.which(command))}
    for module, package in modules:
        try:
            __import__(module)
        except ImportError:
            missing.add(package)
    if not missing:
        return
    skip("needs the Debian packages: %s (scripts/test installs them)" % " ".join(sorted(missing)))


def skip(why):
    """Ends the test as skipped, or in CI, where every test must run, as failed."""
    if os.environ.get("CI") == "true":
        raise SystemExit("FAIL: cannot run in CI: " + why)
    print("SKIP: " + why)
    raise SystemExit(SKIPPED)


def require_desktop(kind=None):
    """Ends the test as skipped (see skip) where a package that the desktop
    of that kind (Desktop's by default) needs is missing."""
    require((kind or Desktop).NEEDED, [("pyatspi", "python3-pyatspi")])
    require_locale(USERS_LOCALE)


def require_locale(name):
    """Ends the test as skipped (see skip) where the locale is not generated."""
    def folded(locale):  # locale -a writes ja_JP.utf8 for ja_JP.UTF-8
        return locale.lower().replace("-", "")
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if folded(name) not in map(folded, available):
        skip("needs the locale %s (scripts/test generates it)" % name)


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls the condition until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Failure:
            raise
        except Exception:  # an accessible object may vanish while it is read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def _become_subreaper():
    # Services that D-Bus starts are orphaned when it stops; as their
    # subreaper this process can reap them instead of leaving zombies.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _read_fd_line(fd, what, timeout=DEFAULT_TIMEOUT):
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        try:
            chunk = os.read(fd, 256)
            if not chunk:
                raise Failure(what + " ended before it was ready")
            data += chunk
        except BlockingIOError:
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for " + what)
            time.sleep(0.02)
    os.close(fd)
    return data.decode().strip()


class Desktop:
    """openbox on the private X display (see the module's text)."""

    NEEDED = dict(X11_NEEDED, openbox="openbox")
    # Whether reading the clipboard takes the keyboard focus for a moment.
    clipboard_takes_focus = False
    # The flows that this desktop cannot run, and why.
    CANNOT = {}

    def __init__(self):
        self._keys = {}
        self._given = {}
        self._free_keycodes = None
        self._modifiers = {}
        self.processes = []
        self.token = uuid.uuid4().hex
        self.root = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        _become_subreaper()
        self.root = tempfile.mkdtemp(prefix="zeplo-e2e-")
        runtime = os.path.join(self.root, "runtime")
        home = os.path.join(self.root, "home")
        os.mkdir(runtime, 0o700)
        os.mkdir(home, 0o700)
        self.log = open(os.path.join(self.root, "desktop.log"), "w+")
        env = {
            key: value
            for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                           "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER")
            and not key.startswith("XDG_")
        }
        env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "LANG": USERS_LOCALE,
            "LC_ALL": USERS_LOCALE,
            TOKEN_VARIABLE: self.token,
        })
        self.env = env

        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
                     "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        self.display = ":" + _read_fd_line(read_end, "Xvfb")
        env["DISPLAY"] = self.display

        read_end, write_end = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + os.path.join(runtime, "bus"),
                     "--print-address=" + str(write_end)], pass_fds=(write_end,))
        os.close(write_end)
        env["DBUS_SESSION_BUS_ADDRESS"] = _read_fd_line(read_end, "the D-Bus session bus")

        self._spawn([BUS_LAUNCHER, "--launch-immediately"])
        self._start_shell()

        # The accessibility library of this process connects, on first use, to
        # the session bus named in its environment, and keeps that bus.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[key] = env[key]
        import pyatspi
        self.atspi = pyatspi
        wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None, "the accessibility registry")

    def _start_shell(self):
        # openbox runs its start-up command once it manages the screen; a
        # window mapped before that is not given the focus.
        ready = os.path.join(self.root, "openbox-ready")
        self._spawn(["openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG, "--startup", "touch " + shlex.quote(ready)])
        wait_for(lambda: os.path.exists(ready), "openbox")

    def _spawn(self, argv, env=None, **kwargs):
        if "stdout" not in kwargs:
            # What the services say goes to a log that a failing test prints.
            kwargs["stdout"] = self.log
            kwargs["stderr"] = subprocess.STDOUT
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=env or self.env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def describe(self):
        """What the desktop shows, for a failing test to say, where its
        compositor can tell more than the program's windows do."""
        return ""

    def window_ready(self, window):
        """Waits, where the desktop needs it, until the keys typed reach an
        active window of the program."""

    def log_text(self):
        self.log.flush()
        with open(self.log.name, errors="replace") as log:
            return log.read()

    def run(self, argv):
        """Runs a command on this desktop and returns what it printed."""
        return subprocess.run(argv, env=self.env, capture_output=True, check=True,
                              timeout=DEFAULT_TIMEOUT).stdout.decode()

    def clipboard(self):
        """The clipboard's text as another program on the desktop reads it."""
        return self.run(["xclip", "-selection", "clipboard", "-o", "-target", "UTF8_STRING"])

    def start_program(self, binary, output=None, **extra_env):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **extra_env)
        return self._program(binary, env, output)

    def _program(self, binary, env, output):
        """Starts the program; what it writes goes to the desktop's log, or
        to the file `output` where one is named. A variable given as None is
        left out of its environment."""
        env = {name: value for name, value in env.items() if value is not None}
        if output is None:
            return Program(self, self._spawn([binary], env=env))
        with open(output, "w") as said:
            return Program(self, self._spawn([binary], env=env, stdout=said, stderr=subprocess.STDOUT))

    def write_config(self, name, text):
        """Writes a settings file of the desktop's own, NAME below its
        XDG_CONFIG_HOME (fcitx5/profile, say)."""
        path = os.path.join(self.env["XDG_CONFIG_HOME"], name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as config:
            config.write(text)

    def wait_for_bus_name(self, name, what):
        """Waits for a service to own its name on the session bus, without
        asking for it: D-Bus would start a second copy of it."""
        wait_for(lambda: "boolean true" in self.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:" + name]), what)

    def start(self, argv):
        """Starts a service on this desktop (an input method, say); it is
        stopped with the desktop, and what it says goes to the log."""
        return self._spawn(argv)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._end_marked_processes()
        if self.root:
            if getattr(self, "log", None):
                self.log.close()
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None

    def _marked_processes(self):
        marker = (TOKEN_VARIABLE + "=" + self.token).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    if marker in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                continue
        return found

    def _end_marked_processes(self):
        deadline = time.monotonic() + 5
        while True:
            self._reap()
            left = self._marked_processes()
            if not left:
                return
            if time.monotonic() > deadline:
                raise Failure("processes left behind: %s" % left)
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.05)

    @staticmethod
    def _reap():
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                return

    @contextlib.contextmanager
    def holding(self, modifiers):
        """Holds the modifiers (an X modifier mask) down meanwhile, as a person
        holds Ctrl while pressing a key or clicking: their keys go down, and
        come up again after. (Locking the modifiers in the X server instead
        would not reach a compositor nested in it that follows the keys
        themselves, as mutter does.)"""
        registry = self.atspi.Registry
        held = [self._modifier_keycodes()[bit] for bit in (SHIFT, CONTROL, ALT) if modifiers & bit]
        for keycode in held:
            registry.generateKeyboardEvent(keycode, None, self.atspi.KEY_PRESS)
        try:
            yield
        finally:
            for keycode in reversed(held):
                registry.generateKeyboardEvent(keycode, None, self.atspi.KEY_RELEASE)

    def _modifier_keycodes(self):
        """The first key of each modifier of the X keyboard, by its mask."""
        if not self._modifiers:
            names = {"shift": SHIFT, "control": CONTROL, "mod1": ALT}
            for line in self.run(["xmodmap", "-pm"]).splitlines():
                found = re.match(r"(\w+)\s+\S+ \((0x[0-9a-f]+)\)", line)
                if found and found.group(1) in names:
                    self._modifiers[names[found.group(1)]] = int(found.group(2), 16)
        return self._modifiers

    def chord(self, modifiers, keysym):
        """Presses a key with modifiers held; the key goes to the window that
        has the focus."""
        with self.holding(modifiers):
            self.atspi.Registry.generateKeyboardEvent(keysym, None, self.atspi.KEY_SYM)

    def type_text(self, text):
        """Types the text through the X server, a key for each character,
        with Shift held down for a character on its key's second level, as a
        person types."""
        self._give_keys(text)
        registry = self.atspi.Registry
        for char in text:
            if char not in self._keys:
                raise Failure("no key of the keyboard types %r" % char)
            keycode, shifted = self._keys[char]
            with self.holding(SHIFT if shifted else 0):
                registry.generateKeyboardEvent(keycode, None, self.atspi.KEY_PRESSRELEASE)

    def _give_keys(self, text):
        # The characters of the keyboard's keys, first and second level, are
        # read once. A character that the keyboard lacks would be typed on a
        # spare key that the accessibility registry maps for the moment and
        # maps back soon after, sometimes before the program has read the
        # key. So each such character gets a key of its own, kept for the
        # whole desktop.
        if not self._keys:
            self._keys = self._keyboard()
        missing = sorted(set(text) - set(self._keys))
        if not missing:
            return
        if self._free_keycodes is None:
            self._free_keycodes = self._spare_keycodes()
        if len(missing) > len(self._free_keycodes):
            raise Failure("no keys left for %r" % "".join(missing))
        expressions = []
        for char in missing:
            keycode = self._given[char] = self._free_keycodes.pop()
            self._keys[char] = (keycode, False)
            expressions += ["-e", "keycode %d = U%04X U%04X" % (keycode, ord(char), ord(char))]
        self.run(["xmodmap"] + expressions)

    def _keyboard(self):
        """The characters that the X keyboard's keys type, each with its key
        and whether Shift is held for it: keysyms of Latin-1 are their
        characters, and those of Unicode the character plus 0x1000000."""
        keys = {}
        for line in self.run(["xmodmap", "-pk"]).splitlines():
            found = re.match(r"\s*(\d+)\s+(.*)", line)
            if not found:
                continue
            for level, keysym in enumerate(re.findall(r"0x([0-9a-f]+)", found.group(2))[:2]):
                value = int(keysym, 16)
                char = (chr(value) if 0x20 <= value <= 0xFF
                        else chr(value - 0x1000000) if 0x1000100 <= value <= 0x110FFFF else None)
                if char and char not in keys:
                    keys[char] = (int(found.group(1)), level == 1)
        return keys

    def _spare_keycodes(self):
        """The keys of the X keyboard that type nothing."""
        return [int(line.split()[1]) for line in self.run(["xmodmap", "-pke"]).splitlines()
                if line.split("=")[1].strip() == ""]

    def key(self, keysym, modifiers=0):
        """Presses and releases one key, as a person does on the keyboard."""
        if modifiers:
            self.chord(modifiers, keysym)
        else:
            self.atspi.Registry.generateKeyboardEvent(keysym, None, self.atspi.KEY_SYM)

    def click(self, accessible):
        """Clicks the middle of a control with the left mouse button, through
        the X server as a mouse does: the control takes the focus if it
        takes it on a click. Coordinates are those of scale 1."""
        x, y, width, height = self.screen_extents(accessible)
        self.click_at(x + width // 2, y + height // 2)

    def click_at(self, x, y, button="b1c"):
        """Clicks a point of the screen: at-spi's XTest, b1c for a click of
        the left button, b3c of the right."""
        self.atspi.Registry.generateMouseEvent(x, y, button)

    def wheel(self, accessible, steps):
        """Turns the mouse wheel over a control: steps away from the user
        (up) when positive, towards the user (down) when negative."""
        x, y, width, height = self.screen_extents(accessible)
        self.atspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "abs")
        for _ in range(abs(steps)):
            self.atspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b4c" if steps > 0 else "b5c")

    def screen_extents(self, accessible):
        """Where a control is on the screen: on X11 the program knows where
        its windows are, and its accessible extents are the screen's."""
        return extents(accessible)

    def close_window(self, window):
        """Closes the active window as a person does: Alt+F4, the window
        manager's close, as the title-bar button."""
        self.chord(ALT, KEY_F4)

    def x_window(self, pid, caption):
        """The X window of the top-level window with this caption of the
        process, among those that the window manager lists."""
        for window in self._root_windows("_NET_CLIENT_LIST"):
            properties = self.run(["xprop", "-id", window, "_NET_WM_PID", "_NET_WM_NAME"])
            if ("_NET_WM_PID(CARDINAL) = %d\n" % pid in properties
                    and '_NET_WM_NAME(UTF8_STRING) = "%s"' % caption in properties):
                return int(window, 16)
        raise Failure("the window manager lists no window %r of process %d" % (caption, pid))

    def _root_windows(self, name):
        """The windows that a property of the root window lists."""
        return self.run(["xprop", "-root", name]).split("#")[-1].replace(",", " ").split()

    # The variable in which a launcher hands a program the token of its start.
    ACTIVATION_VARIABLE = "DESKTOP_STARTUP_ID"
    # The protocol that a window of the test's own speaks (focus_client.py).
    CLIENT_PROTOCOL = "x11"

    def window_state(self, pid, caption):
        """Whether the process's top-level window with this caption is the
        active window and the topmost, as the window manager says in EWMH's
        _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST_STACKING (bottom to top)."""
        window = self.x_window(pid, caption)
        active = [int(listed, 16) for listed in self._root_windows("_NET_ACTIVE_WINDOW")]
        stacking = [int(listed, 16) for listed in self._root_windows("_NET_CLIENT_LIST_STACKING")]
        return active == [window], stacking[-1:] == [window]

    def middle(self):
        """The middle of what the desktop shows, where a window of the
        test's own goes."""
        return SCREEN[0] // 2, SCREEN[1] // 2

    def focus_client(self, size=(600, 500), colour=FOCUS_COLOUR):
        """A window of the test's own in the middle of the screen, with the
        focus, as another program's would be (see FocusClient)."""
        return FocusClient(self, size, colour)

    def window_class(self, program, caption):
        """The name by which a dock or a task switcher ties the program's
        window with this caption to a desktop entry: the class of its
        WM_CLASS, read from the X server."""
        found = re.findall(r'"([^"]*)"', self.run(["xprop", "-id", str(self.x_window(program.process.pid, caption)),
                                                   "WM_CLASS"]))
        if len(found) != 2:
            raise Failure("the window %r has no WM_CLASS of an instance and a class: %s" % (caption, found))
        return found[1]

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle, as (red, green, blue) rows,
        read from the X server by another program."""
        data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                               "-depth", "8", "rgb:-"], env=self.env, capture_output=True, check=True,
                              timeout=DEFAULT_TIMEOUT).stdout
        return _rows(data, width, height)

    def press(self, accessible):
        """Presses a button the way a screen reader does, through its
        accessible action: independent of where the window manager has put
        the window by then."""
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure("%s %r cannot be pressed" % (accessible.getRoleName(), accessible.name))
        action.doAction(names.index("Press"))
        # The button shows itself pressed and clicks a moment later; once it
        # is up again its click has been handled (or has opened a message box).
        def released():
            try:
                return not accessible.getState().contains(self.atspi.STATE_PRESSED)
            except Exception:  # the click destroyed its window
                return True
        wait_for(released, "%r to be released" % accessible.name)

    def focus(self, accessible):
        if not accessible.queryComponent().grabFocus():
            raise Failure("%s %r takes no focus" % (accessible.getRoleName(), accessible.name))

    def watch_windows(self):
        """A watcher of the windows that the desktop shows: its mark()
        returns those mapped since the last mark."""
        return RootWatcher(self)

    def window_manager(self):
        """The name of the X window manager, as it names itself on the root
        window (EWMH's _NET_SUPPORTING_WM_CHECK); empty before one runs."""
        check = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).split()
        if "#" not in check:
            return ""
        found = re.findall(r'"(.*)"', self.run(["xprop", "-id", check[-1], "_NET_WM_NAME"]))
        return found[0] if found else ""


SHIFT = 1 << 0  # X modifier masks
CONTROL = 1 << 2
ALT = 1 << 3
# X keysyms
KEY_BACKSPACE = 0xFF08
KEY_TAB = 0xFF09
KEY_RETURN = 0xFF0D
KEY_ESCAPE = 0xFF1B
KEY_LEFT = 0xFF51
KEY_UP = 0xFF52
KEY_DOWN = 0xFF54
KEY_F4 = 0xFFC1
KEY_ALT = 0xFFE9
KEY_F9 = 0xFFC6
KEY_SPACE = 0x20


def _rows(data, width, height):
    """Raw RGB bytes as (red, green, blue) rows."""
    if len(data) != width * height * 3:
        raise Failure("read %d bytes of a %dx%d picture" % (len(data), width, height))
    return [[tuple(data[(row * width + column) * 3:(row * width + column) * 3 + 3]) for column in range(width)]
            for row in range(height)]


# weston's desktop shell without its panel, so that windows may go anywhere on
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
# the keys that type the characters the flows need (see _give_keys).
KEYMAP_LAYOUT = "zeplo-e2e"
XKB_KEYCODES = "/usr/share/X11/xkb/keycodes/evdev"
_VIEW = re.compile(r"^\tView \d+ \(role (\S+), PID (\d+), surface ID \d+, (.*), 0x[0-9a-f]+\):\n"
                   r"\t\tposition: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n"
                   r"\t\t\[(?:opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)|(fully opaque)|[^]]*)\]", re.M)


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
    # A second start ends before Qt starts, on any platform; these flows
    # watch the X server's windows to see that it maps none, or start every
    # copy alike on X11.
    CANNOT = {
        "stopped_copy": "it watches the X server's windows",
        "unreachable_copy": "it watches the X server's windows",
        "simultaneous_starts": "its copies start on X11 alike, whichever of them runs",
    }
    clipboard_takes_focus = True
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

    def window_origin(self, window):
        """Where the compositor shows the contents of a top-level window of
        the program (a frame or a message box), once a click there reaches it."""
        raise NotImplementedError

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

    def close_window(self, window):
        """Closes the active window as a person does: Alt+F4, the
        compositor's close, as the title-bar button."""
        self.chord(ALT, KEY_F4)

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


class WestonDesktop(WaylandDesktop):
    """weston 10 with its X11 backend, in place of openbox. Its desktop shell
    places each window where it likes; the harness finds it in the scene
    graph of weston's debug protocol (hence --debug)."""

    NEEDED = dict(WAYLAND_NEEDED, **{"weston": "weston", "weston-debug": "weston", "weston-screenshooter": "weston"})
    OUTPUT = SCREEN
    CANNOT = dict(WaylandDesktop.CANNOT, **{
        # A second copy is checked by the windows the desktop shows; weston
        # tells no client of the windows, and lets no client raise or
        # activate its own window.
        "single_instance": "weston shows no client another's windows and lets none come forward",
        "second_copy": "weston shows no client another's windows",
        "activation_token": "weston 10 has no xdg-activation",
    })

    def _start_shell(self):
        # xkbcommon looks only in the folders of its search path that exist when weston starts.
        self._layout_file = os.path.join(self.env["XDG_CONFIG_HOME"], "xkb", "symbols", KEYMAP_LAYOUT)
        os.makedirs(os.path.dirname(self._layout_file))
        config = os.path.join(self.root, "weston.ini")
        with open(config, "w") as ini:
            ini.write(WESTON_CONFIG)
        self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--width=%d" % self.OUTPUT[0],
                     "--height=%d" % self.OUTPUT[1], "--shell=desktop-shell.so", "--socket=" + self.WAYLAND_SOCKET,
                     "--idle-time=0", "--debug", "--config=" + config])
        self.env["WAYLAND_DISPLAY"] = self.WAYLAND_SOCKET
        wait_for(lambda: any(view.description.startswith("background for output") for view in self.views()),
                 "weston's desktop shell")
        self._rules = (re.findall(r'"([^"]*)"', self.run(["xprop", "-root", "_XKB_RULES_NAMES"])) + [""] * 5)[:5]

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
        return [View(match) for match in _VIEW.finditer(graph)], "repaint status: no repaint" in graph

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
        band = self.pixels(left, top, right - left, view.opaque[1] - top)
        marked = [column for column in range(right - left) if any(sum(row[column]) < 200 for row in band)]
        if not marked:
            raise Failure("the title bar of %r shows no close button" % window.name)
        first = last = marked[-1]
        while first - 1 in marked:
            first -= 1
        rows = [number for number, row in enumerate(band) if any(sum(pixel) < 200 for pixel in row[first:last + 1])]
        self.atspi.Registry.generateMouseEvent(left + (first + last) // 2, top + (rows[0] + rows[-1]) // 2, "b1c")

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
        return _rows(data, width, height)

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
        names = _xkb_key_names()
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
        names = _xkb_key_names()
        with open(self._layout_file, "w") as symbols:
            symbols.write('default xkb_symbols "basic" {\n    include "%s%s"\n' % (
                layout or "us", "(%s)" % variant if variant else ""))
            for char, keycode in sorted(self._given.items()):
                symbols.write("    key <%s> { [ U%04X ] };\n" % (names[keycode], ord(char)))
            symbols.write("};\n")
        _set_root_property(self.display, "_XKB_RULES_NAMES",
                           "\0".join([rule_set, model, KEYMAP_LAYOUT, "", options]).encode() + b"\0")


def _xkb_key_names():
    """xkbcommon's names of the keys, by X keycode, as weston's keymap uses them."""
    with open(XKB_KEYCODES) as keycodes:
        return {int(code): name for name, code in re.findall(r"^\s*<(\w+)>\s*=\s*(\d+);", keycodes.read(), re.M)}


def _set_root_property(display, name, value):
    """Sets a STRING property on the X root window, through Xlib."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("cannot open the X display " + display)
    XA_STRING, PROP_MODE_REPLACE = 31, 0
    xlib.XChangeProperty(connection, xlib.XDefaultRootWindow(connection),
                         xlib.XInternAtom(connection, name.encode(), 0), XA_STRING, 8, PROP_MODE_REPLACE, value,
                         len(value))
    xlib.XCloseDisplay(connection)  # sends the request and waits for the server to take it




class FocusClient:
    """A window of the test's own (focus_client.py) filled with one colour,
    as another program's window would be: it has the focus once it is
    shown, and the harness plays a launcher with it, asking the desktop
    for an activation token after a click on it."""

    def __init__(self, desk, size, colour):
        self.desk = desk
        self.title = "zeplo-e2e-" + colour
        env = dict(desk.env)
        if desk.CLIENT_PROTOCOL == "wayland":
            del env["DISPLAY"]
        # Each numbers its Wayland objects from a thousand numbers of its own (see focus_client.py).
        first = 1000 * (1 + sum(isinstance(process.args, list) and FOCUS_CLIENT in process.args
                                for process in desk.processes))
        self.process = desk._spawn(["/usr/bin/python3", FOCUS_CLIENT, desk.CLIENT_PROTOCOL, str(size[0]),
                                    str(size[1]), colour, str(first)], env=env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=desk.log, text=True)
        self._answer("the window of the test's own to have the focus", "focused")

    def _answer(self, what, *expected):
        ready = select.select([self.process.stdout], [], [], DEFAULT_TIMEOUT)[0]
        line = self.process.stdout.readline().strip() if ready else ""
        if line.split(" ")[0] not in expected:
            raise Failure("%s: it said %r" % (what, line))
        return line

    def _ask(self, command, what, *expected):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self._answer(what, *expected)

    def click(self, left=0):
        """Clicks the window, that many pixels left of its middle, and waits
        for it to have had the click."""
        x, y = self.desk.middle()
        self.desk.click_at(x - left, y)
        self._ask("clicked", "the window of the test's own to have the click", "clicked")

    def token(self, app_id, left=0):
        """An activation token that the desktop grants this window, after a
        click in it (see click), for the program of that app_id to come
        forward with; None where the desktop refuses."""
        self.click(left)
        answer = self._ask("token " + app_id, "a token", "token", "refused")
        return answer.split(" ", 1)[1] if answer.startswith("token ") else None

    def activate(self, token):
        """Whether the desktop lets this window come forward with the token."""
        return self._ask("activate " + token, "the window to come forward", "active", "refused") == "active"

    def ended(self, token):
        """Whether a program has ended the startup notification of this id
        (X11), within 5 s."""
        return self._ask("ended " + token, "the startup notification to end", "ended", "pending") == "ended"

    def activated(self, token):
        """(X11) None once a program has asked the window manager to activate
        a window at the time this id carries, within 5 s; otherwise the
        times it asked for."""
        answer = self._ask("activated " + token, "an activation request", "activated", "unactivated")
        return None if answer == "activated" else answer.split(" ", 1)[1:]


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


class Program:
    """The program as a running process and as an application on the
    accessibility bus."""

    def __init__(self, desktop, process):
        self.desktop = desktop
        self.process = process
        self.atspi = desktop.atspi

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %g s" % timeout)

    def applications(self):
        """The program on the accessibility bus: with a GTK platform theme,
        GTK registers the process a second time, without windows."""
        registry_desktop = self.atspi.Registry.getDesktop(0)
        apps = (registry_desktop.getChildAtIndex(index) for index in range(registry_desktop.childCount))
        return [app for app in apps if app is not None and app.get_process_id() == self.process.pid]

    def windows(self):
        """The program's top-level windows that are shown."""
        if self.process.poll() is not None:
            raise Failure("the program ended with status %s" % self.process.returncode)
        children = [app.getChildAtIndex(i) for app in self.applications() for i in range(app.childCount)]
        return [child for child in children if child is not None and _showing(child)]

    def window(self, caption, role=None):
        """Waits for the shown top-level window with this caption, a frame or
        with role ROLE_ALERT or ROLE_DIALOG a message box, to be the active window: the one
        that the keys typed go to."""
        role = self.atspi.ROLE_FRAME if role is None else role

        def active():
            for window in self.windows():
                if window.name == caption and window.getRole() == role:
                    return window if window.getState().contains(self.atspi.STATE_ACTIVE) else None
            return None
        try:
            window = wait_for(active, "the window %s to be active" % caption)
        except Failure as failure:
            raise Failure("%s; the program shows %s" % (failure, self.describe_windows()))
        self.desktop.window_ready(window)
        return window

    def describe_windows(self):
        def one(window):
            states = window.getState()
            focus = focused(window)
            texts = self.atspi.findAllDescendants(
                window, lambda acc: acc.getRole() in (self.atspi.ROLE_LABEL, self.atspi.ROLE_TEXT))
            return "%s %r%s, focus on %s, texts %s" % (
                window.getRoleName(), window.name, " (active)" if states.contains(self.atspi.STATE_ACTIVE) else "",
                "%s %r" % (focus.getRoleName(), focus.name) if focus else "nothing",
                [acc.name if acc.getRole() == self.atspi.ROLE_LABEL else text_of(acc) for acc in texts])
        try:
            return "; ".join(one(window) for window in self.windows()) or "no window"
        except Exception as error:
            return "nothing readable (%s)" % error

    def message(self, title, icon=None):
        """Waits for the message box with this title; returns it and its text.
        A screen reader is told that a warning is an alert, and that a box
        without an icon (icon None) is a dialog."""
        box = self.window(title, self.atspi.ROLE_ALERT if icon else self.atspi.ROLE_DIALOG)
        labels = self.atspi.findAllDescendants(box, lambda acc: acc.getRole() == self.atspi.ROLE_LABEL and acc.name)
        return box, "\n".join(label.name for label in labels)

    def message_icon(self, box):
        """What the message box shows beside its text, read from the screen:
        "warning" for the yellow warning sign, None for no picture at all,
        "other" for any other picture."""
        pictures = self.atspi.findAllDescendants(
            box, lambda acc: acc.getRole() == self.atspi.ROLE_IMAGE and _showing(acc))
        if not pictures:
            return None
        x, y, width, height = self.desktop.screen_extents(pictures[0])
        if width <= 0 or height <= 0:
            return None
        shown = [pixel for row in self.desktop.pixels(x, y, width, height) for pixel in row]
        yellow = sum(1 for red, green, blue in shown if red > 200 and green > 160 and blue < 100)
        return "warning" if yellow * 5 >= len(shown) else "other"

    def dismiss(self, box):
        self.desktop.press(find(box, self.atspi.ROLE_PUSH_BUTTON, "OK"))
        wait_for(lambda: box not in self.windows(), "the message box to close")


def _showing(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None):
    """The first descendant of root with the role (and name, if given)."""
    import pyatspi
    found = pyatspi.findDescendant(
        root, lambda acc: acc.getRole() == role and (name is None or acc.name == name), True)
    if found is None:
        raise Failure("%s has no %s named %r" % (root.name, role, name))
    return found


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def selection_of(accessible):
    """The selected ranges of a text box, as (start, end) pairs."""
    text = accessible.queryText()
    return [tuple(text.getSelection(i)) for i in range(text.getNSelections())]


def extents(accessible):
    box = accessible.queryComponent().getExtents(atspi().DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def focused(root):
    """The control of the window that has the keyboard focus, or None."""
    import pyatspi
    return pyatspi.findDescendant(root, lambda acc: acc.getState().contains(pyatspi.STATE_FOCUSED), True)


def role_name(accessible):
    """An accessible's role as pyatspi's own table names it ("push button"):
    at-spi's names change between its releases (2.56 says "button")."""
    return str(atspi().Role(accessible.getRole())).removeprefix("ROLE_").replace("_", " ").lower()


def atspi():
    """The accessibility module, imported once the desktop has set the
    environment it connects with."""
    import pyatspi
    return pyatspi


COMBO_BOX = "<combo box>"


class Window:
    """A shown window of the program, its controls found by the names that a
    screen reader speaks: a button or label by its caption, a text box, the
    list and the combo box by their accessible names."""

    INPUT_ROLES = ("ROLE_PUSH_BUTTON", "ROLE_TEXT", "ROLE_LIST", "ROLE_COMBO_BOX", "ROLE_LABEL")

    def __init__(self, program, accessible):
        self.program = program
        self.desktop = program.desktop
        self.accessible = accessible
        self.atspi = program.atspi
        self.caption = accessible.name

    def control(self, name, role=None):
        """The control of that name; buttons and boxes before labels of the same name."""
        roles = [role] if role is not None else [getattr(self.atspi, r) for r in self.INPUT_ROLES]
        for wanted in roles:
            found = self.atspi.findDescendant(
                self.accessible, lambda acc: acc.getRole() == wanted and acc.name == name, True)
            if found is not None:
                return found
        raise Failure("the window %s has no control %r; it shows %s"
                      % (self.caption, name, self.program.describe_windows()))

    def box(self, name):
        return self.control(name, self.atspi.ROLE_TEXT)

    def text(self, name):
        return text_of(self.box(name))

    def selection(self, name):
        return selection_of(self.box(name))

    def focus(self):
        """The name of the control that has the keyboard focus, or None. The
        field of the combo box counts as the combo box."""
        found = focused(self.accessible)
        if found is None:
            return None
        parent = found.parent
        if found.getRole() == self.atspi.ROLE_COMBO_BOX or (
                found.getRole() == self.atspi.ROLE_TEXT and parent is not None
                and parent.getRole() == self.atspi.ROLE_COMBO_BOX):
            return COMBO_BOX  # a combo box is named by the text of its field
        if found.getRole() == self.atspi.ROLE_LIST_ITEM and parent is not None:
            return parent.name
        return self.name_of(found)

    def name_of(self, control):
        """A control's name, and its role in brackets where another control
        of the window has the same name (a button "合計" beside a box "合計").
        at-spi 2.56 names a push button's role "button", 2.46 "push button"."""
        namesakes = self.atspi.findAllDescendants(
            self.accessible, lambda acc: acc.name == control.name and acc.getRole() != control.getRole()
            and acc.getRole() != self.atspi.ROLE_LABEL)
        return "%s [%s]" % (control.name, role_name(control)) if namesakes else control.name

    def wait_focus(self, name, why=""):
        try:
            wait_for(lambda: self.focus() == name, "the focus on %r%s" % (name, why))
        except Failure as failure:
            raise Failure("%s; it is on %r" % (failure, self.focus()))

    def wait_text(self, box, expected, why=""):
        try:
            wait_for(lambda: self.text(box) == expected, "%r in %r%s" % (expected, box, why))
        except Failure as failure:
            raise Failure("%s; it holds %r" % (failure, self.text(box)))

    def click(self, name):
        self.desktop.click(self.control(name))

    def tab_order(self, steps, backwards=False):
        """The names that the focus passes through, one Tab (or Shift+Tab)
        at a time, from where it is."""
        seen = []
        for _ in range(steps):
            before = self.focus()
            self.desktop.key(KEY_TAB, SHIFT if backwards else 0)
            try:
                wait_for(lambda: self.focus() not in (None, before), "the focus to leave %r" % before)
            except Failure as failure:
                raise Failure("%s; it went through %s" % (failure, seen))
            seen.append(self.focus())
        return seen

    def type_into(self, name, text):
        """Clicks into the box, selects what it holds and types the text over
        it; an empty text deletes what the box holds."""
        box = self.box(name)
        self.desktop.click(box)
        wait_for(lambda: focused(self.accessible) == box, "the focus in %r" % name)
        selected = lambda: not text_of(box) or selection_of(box) == [(0, len(text_of(box)))]
        # Ctrl+A, again while the box shows no selection: on a loaded machine a
        # Ctrl+A has been seen to leave none (Qt's own key handling, not ZEPLO's).
        for attempt in range(3):
            self.desktop.chord(CONTROL, ord("a"))
            try:
                wait_for(selected, "the text of %r to be selected" % name, timeout=5 if attempt < 2 else DEFAULT_TIMEOUT)
                break
            except Failure:
                if attempt == 2:
                    raise Failure("the text of %r was not selected by Ctrl+A; it holds %r" % (name, text_of(box)))
        if not text:
            self.desktop.key(KEY_BACKSPACE)
        self.type_here(box, text)

    def type_here(self, box, text):
        """Types the text where the focus is, into the box given, which must
        end up holding exactly the text."""
        if text.isascii():
            if text:
                self.desktop.type_text(text)
        else:
            # One at a time: a field that completes what is typed shows
            # itself between two characters.
            for count in range(1, len(text) + 1):
                self.desktop.type_text(text[count - 1])
                try:
                    wait_for(lambda: text_of(box).endswith(text[:count]), "%r to be typed" % text[:count])
                except Failure as failure:
                    raise Failure("%s; the box holds %r" % (failure, text_of(box)))
        try:
            wait_for(lambda: text_of(box) == text, "%r in %r" % (text, box.name))
        except Failure as failure:
            raise Failure("%s; it holds %r" % (failure, text_of(box)))

    def copy(self, box, confirmation, dismiss="mouse", button="コピー", copied=None, selects=True):
        """Clicks a copy button and checks what follows: the confirmation
        without an icon, the clipboard as another program reads it (the
        box's text, or `copied`), the focus left on the button, and the
        box's whole text selected (or, where the copy `selects` nothing, no
        selection). Returns the box's text."""
        shown = self.text(box)
        self.click(button)
        expect_equal(self.message("メッセージ", None, confirmation, dismiss, clipboard=True),
                     shown if copied is None else copied, "the clipboard after %s of %r" % (button, shown))
        self.wait_focus(button, " after " + button)
        expect_equal(self.selection(box), [(0, len(shown))] if selects and shown else [],
                     "the selection of %r after %s" % (box, button))
        return shown

    def message(self, title, icon, text, dismiss="mouse", clipboard=False):
        """Waits for the message box that the last action opened, checks it
        and dismisses it with a click on OK (dismiss="mouse") or the Enter
        key (dismiss="enter"), then waits for this window to be active again.
        With clipboard=True it returns the clipboard's text as another program
        reads it then; where that reading takes the keyboard focus for a
        moment (Wayland), it is read while the message box still has it, for
        the window that gets the focus back drops the selection of its boxes."""
        box, shown = self.program.message(title, icon)
        if shown != text:
            raise Failure("the message %r says %r, expected %r" % (title, shown, text))
        seen_icon = self.program.message_icon(box)
        if seen_icon != icon:
            raise Failure("the message %r shows the icon %r, expected %r" % (shown, seen_icon, icon))
        copied = self.desktop.clipboard() if clipboard and self.desktop.clipboard_takes_focus else None
        if dismiss == "mouse":
            self.desktop.click(find(box, self.atspi.ROLE_PUSH_BUTTON, "OK"))
        else:
            self.desktop.key(KEY_RETURN)
        wait_for(lambda: box not in self.program.windows(), "the message box to close")
        self.program.window(self.caption)
        if clipboard and copied is None:
            copied = self.desktop.clipboard()
        return copied


def tool_table(binary):
    """The program's table of tools, as the build writes it beside the program
    (tools.json, or the file that ZEPLO_TOOLS_JSON names): for each tool in the
    launcher's order, its button's name and caption and its window's name and
    caption."""
    path = os.environ.get("ZEPLO_TOOLS_JSON") or os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(binary))), "tools.json")
    try:
        with open(path, encoding="utf-8") as table:
            return json.load(table)
    except OSError as error:
        raise Failure("no table of tools at %s (%s); build the program first" % (path, error))


class Session:
    """One run of the program on a desktop, used as a person uses it."""

    def __init__(self, desk, binary, **extra_env):
        self.desk = desk
        self.program = desk.start_program(binary, **extra_env)
        self.tools = tool_table(binary)

    def frame(self, caption):
        """The window with this caption, once it is the active window."""
        return Window(self.program, self.program.window(caption))

    def launcher(self):
        return self.frame(LAUNCHER)

    def tool(self, window):
        """The table's row of the tool whose window has that name (Form8, say)."""
        for tool in self.tools:
            if tool["window"] == window:
                return tool
        raise Failure("no tool opens a window %s" % window)

    def open_tool(self, window):
        """Clicks the launcher's button of the tool whose window has that name
        with the mouse, and returns the tool window."""
        tool = self.tool(window)
        self.launcher().click(tool["buttonCaption"])
        return self.frame(tool["caption"])

    def back(self, window, button="戻る"):
        """Clicks the tool window's back button; returns the launcher."""
        window.click(button)
        return self.launcher()


LAUNCHER = "ZEPLO3.00"


def expect(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise Failure("%s: %r, expected %r" % (what, actual, expected))
