"""A private desktop for one end-to-end test, and the program driven on it.

Each test process builds its own: an Xvfb display on a free number, a D-Bus
session bus with the accessibility bus behind it, and openbox, all with a
runtime directory and home of their own, so that the single-instance lock,
the clipboard and the accessibility registry belong to this test alone, in
the users' locale. The program is found and driven through AT-SPI as a
screen reader sees it (accessible.py), with keys and clicks made through
the X server (xtest.py). wayland.py puts a Wayland compositor nested in the
X display in place of openbox, and the program on Qt's Wayland platform;
gnome.py and kde.py add GNOME's and KDE's compositors.

Every process that the desktop starts carries a token in its environment;
when the desktop closes it stops them, then looks for any process that still
carries the token (D-Bus activates services on its own) and ends it too.
"""

import ctypes
import glob
import os
import select
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

from accessible import Program, extents
from common import DEFAULT_TIMEOUT, Failure, require, require_locale, wait_for
from x11 import X11Queries, take_test_keyboard
from xtest import XTestInput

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
# Another program's clipboard, primary selection and drag on X11.
SELECTION_OWNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "selection_owner.py")


def require_desktop(kind=None):
    """Ends the test as skipped (see common.skip) where a package that the
    desktop of that kind (Desktop's by default) needs is missing."""
    require((kind or Desktop).NEEDED, [("pyatspi", "python3-pyatspi")])
    require_locale(USERS_LOCALE)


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


class Desktop(XTestInput, X11Queries):
    """openbox on the private X display (see the module's text)."""

    NEEDED = dict(X11_NEEDED, openbox="openbox")
    # Whether reading the clipboard takes the keyboard focus for a moment.
    CLIPBOARD_TAKES_FOCUS = False
    # What CTest is told of the flows on this desktop (flows.py --list): the
    # prefix of their tests' names, their labels besides e2e, and the
    # processors that the desktop keeps busy as a flow runs, measured as its
    # processor time over the flow's time (openbox's, weston's and kwin's
    # under half a core).
    TEST_PREFIX = "e2e_"
    LABELS = ()
    PROCESSORS = 1

    def __init__(self):
        XTestInput.__init__(self)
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
        self.x_server = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
                                     "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        self.display = ":" + _read_fd_line(read_end, "Xvfb")
        env["DISPLAY"] = self.display
        take_test_keyboard(self.display)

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

    def hand_on(self, keys, end):
        """Sends the keys (a function that presses them), and returns once
        the desktop has handed their end on to the program: "key" for a key
        of the program's own, "close" for the window manager's close. On X11
        the X server hands a key to the program itself, and openbox sends its
        close at once."""
        keys()

    def end_display(self):
        """Ends what shows the program's windows, as a display that goes
        away does: the X server here."""
        self.x_server.kill()

    def describe(self):
        """What the desktop shows, for a failing test to say, where its
        compositor can tell more than the program's windows do."""
        return ""

    def window_ready(self, window):
        """Waits until the window manager holds the window active, as a person
        sees it by its title bar: the window manager's own keys (Alt+F4,
        Alt+F9) act on the window it holds active, which on a loaded machine
        can still be another a moment after the program has taken this one
        as active."""
        pid = window.get_process_id()
        try:
            wait_for(lambda: self.holds_active(pid, window.name),
                     "the window manager to hold the window %r active" % window.name)
        except Failure as failure:
            raise Failure("%s; it holds %s" % (failure, self.active_window_name()))

    def activation_asked(self, token):
        """Whether the program has asked the desktop to activate a window with
        this token, where the desktop judges a token when that request comes
        and tells when it came (see gnome.py); elsewhere True."""
        return True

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

    def offer(self, recording, selection="CLIPBOARD"):
        """Puts a recording of recorded_clipboards.py on the clipboard, or on
        the primary selection (PRIMARY), as the program that made it did:
        another program owns it, with the recorded targets and bytes."""
        self._selection_owner().ask("own %s %s" % (selection, recording), "the %s to be owned" % selection, "owned")

    def drag(self, recording, accessible):
        """Drags the recording's text from a window of another program onto
        the control and drops it there, with the first button, as a person
        does; whether the control took it."""
        owner = self._selection_owner()
        _, x, y = owner.ask("drag " + recording, "the window to drag from", "ready").split()
        left, top, width, height = self.screen_extents(accessible)
        registry = self.atspi.Registry
        registry.generateMouseEvent(int(x), int(y), "b1p")
        # A path of moves, as a hand makes: the drag begins, enters the
        # program's window and reaches the control.
        steps = 8
        for step in range(1, steps + 1):
            registry.generateMouseEvent(int(x) + (left + width // 2 - int(x)) * step // steps,
                                        int(y) + (top + height // 2 - int(y)) * step // steps, "abs")
        registry.generateMouseEvent(left + width // 2, top + height // 2, "b1r")
        return owner.answer("the drop", "dropped", "refused") == "dropped"

    def _selection_owner(self):
        if getattr(self, "_owner", None) is None:
            self._owner = Commanded(self, [SELECTION_OWNER])
        return self._owner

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
        XDG_CONFIG_HOME (fcitx5/profile, say): a text, or bytes."""
        path = os.path.join(self.env["XDG_CONFIG_HOME"], name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb" if isinstance(text, bytes) else "w") as config:
            config.write(text)

    def wait_for_bus_name(self, name, what):
        """Waits for a service to own its name on the session bus, without
        asking for it: D-Bus would start a second copy of it."""
        wait_for(lambda: "boolean true" in self.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:" + name]), what)

    def start(self, argv, **extra_env):
        """Starts a service on this desktop (an input method, say), with
        these variables added to its environment; it is stopped with the
        desktop, and what it says goes to the log."""
        return self._spawn(argv, env=dict(self.env, **extra_env))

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

    def screen_extents(self, accessible):
        """Where a control is on the screen: on X11 the program knows where
        its windows are, and its accessible extents are the screen's."""
        return extents(accessible)

    # The variable in which a launcher hands a program the token of its start.
    ACTIVATION_VARIABLE = "DESKTOP_STARTUP_ID"
    # The protocol that a window of the test's own speaks (focus_client.py).
    CLIENT_PROTOCOL = "x11"

    def middle(self):
        """The middle of what the desktop shows, where a window of the
        test's own goes."""
        return SCREEN[0] // 2, SCREEN[1] // 2

    def focus_client(self, size=(600, 500), colour=FOCUS_COLOUR):
        """A window of the test's own in the middle of the screen, with the
        focus, as another program's would be (see FocusClient)."""
        return FocusClient(self, size, colour)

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


class Commanded:
    """A program of the test's own that takes commands, one a line, on its
    standard input and answers each with a line."""

    def __init__(self, desk, argv, env=None):
        self.process = desk._spawn(["/usr/bin/python3"] + argv, env=env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=desk.log, text=True)

    def answer(self, what, *expected):
        ready = select.select([self.process.stdout], [], [], DEFAULT_TIMEOUT)[0]
        line = self.process.stdout.readline().strip() if ready else ""
        if line.split(" ")[0] not in expected:
            raise Failure("%s: it said %r" % (what, line))
        return line

    def ask(self, command, what, *expected):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.answer(what, *expected)


class FocusClient(Commanded):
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
        super().__init__(desk, [FOCUS_CLIENT, desk.CLIENT_PROTOCOL, str(size[0]), str(size[1]), colour, str(first)],
                         env)
        self.answer("the window of the test's own to have the focus", "focused")

    def click(self, left=0):
        """Clicks the window, that many pixels left of its middle, and waits
        for it to have had the click."""
        x, y = self.desk.middle()
        self.desk.click_at(x - left, y)
        # kwin_x11 has been seen, on a busy machine, to keep a press on a
        # window it already reports active for itself; this window is the
        # test's own, so a press it never had is made again, once.
        if self.ask("clicked", "the window of the test's own to have the click", "clicked", "unclicked") != "clicked":
            self.desk.click_at(x - left, y)
            self.ask("clicked", "the window of the test's own to have the click again", "clicked")

    def token(self, app_id, left=0):
        """An activation token that the desktop grants this window, after a
        click in it (see click), for the program of that app_id to come
        forward with; None where the desktop refuses."""
        self.click(left)
        answer = self.ask("token " + app_id, "a token", "token", "refused")
        return answer.split(" ", 1)[1] if answer.startswith("token ") else None

    def activate(self, token):
        """Whether the desktop lets this window come forward with the token."""
        return self.ask("activate " + token, "the window to come forward", "active", "refused") == "active"

    def ended(self, token):
        """Whether a program has ended the startup notification of this id
        (X11), within 5 s."""
        return self.ask("ended " + token, "the startup notification to end", "ended", "pending") == "ended"

    def activated(self, token):
        """(X11) None once a program has asked the window manager to activate
        a window at the time this id carries, within 5 s; otherwise the
        times it asked for."""
        answer = self.ask("activated " + token, "an activation request", "activated", "unactivated")
        return None if answer == "activated" else answer.split(" ", 1)[1:]




def desktops():
    """The desktops that the flows run on, by the name that flows.py
    --desktop gives them, openbox first. The others build on this module, so
    they are imported only once asked for."""
    import gnome
    import kde
    import wayland
    return {"openbox": Desktop, "weston": wayland.WestonDesktop, "gnome-wayland": gnome.MutterWaylandDesktop,
            "gnome-x11": gnome.MutterX11Desktop, "kde-x11": kde.KWinX11Desktop, "kde-wayland": kde.KWinWaylandDesktop}
