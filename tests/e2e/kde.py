"""KDE's desktop for the end-to-end tests (see desktop.py): kwin, its
compositor, as the X11 window manager of the test's Xvfb, and as a Wayland
compositor nested in it, as weston is (wayland.py), with Breeze's window
decorations and no animations. The harness asks kwin where a window is,
which is active and which is on top, and what it knows a window by,
through kwin's scripts (org.kde.kwin.Scripting on the session bus), whose
print() it reads in kwin's output.
"""

import glob
import json
import os
import re
import shutil
import subprocess

from common import Failure, wait_for
from desktop import WAYLAND_NEEDED, X11_NEEDED, Desktop
from wayland import WaylandDesktop

# Breeze's window decoration, a plugin of kwin's: KWin 5's for KDecoration 2,
# KWin 6's for KDecoration 3, whichever kwin-style-breeze brings.
BREEZE = (glob.glob("/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so")
          + glob.glob("/usr/lib/*/qt6/plugins/org.kde.kdecoration3/org.kde.breeze.so")
          or ["/usr/lib/x86_64-linux-gnu/qt5/plugins/org.kde.kdecoration2/breezedecoration.so"])[0]
KDE_GLOBALS = """[KDE]
AnimationDurationFactor=0
"""


def script_reports(output, name):
    """The values that the script of that name reported, in order, from
    kwin's output, where each print() of a script is a line ("js:
    zeplo-e2e-1 [...]"), and the script's last says that it ran."""
    return [json.loads(line.split(name + " ", 1)[1]) for line in output.splitlines()
            if name + " " in line and not line.endswith(name + " ran")]


class KWinScripts:
    """What kwin says through its scripts: a script's print() goes to kwin's
    output, which the desktop keeps in a file of its own."""

    def _start_kwin(self, argv):
        self.write_config("kdeglobals", KDE_GLOBALS)
        self._kwin_output = os.path.join(self.root, "kwin.log")
        self._scripts = 0
        with open(self._kwin_output, "w") as log:
            kwin = self._spawn(argv, stdout=log, stderr=subprocess.STDOUT)
        self.wait_for_bus_name("org.kde.KWin", "kwin on the session bus")
        return kwin

    def kwin_output(self):
        with open(self._kwin_output, errors="replace") as log:
            return log.read()

    def kwin_script(self, body, keep=False):
        """Runs a script in kwin: body reports values with report(value).
        Returns the values it reported by the time it has run, and the name
        of the script, which is left running with keep=True (its reports go
        on; see reports)."""
        self._scripts += 1
        name = "zeplo-e2e-%d" % self._scripts
        path = os.path.join(self.root, name + ".js")
        with open(path, "w") as script:
            script.write('function report(value) { print("%s " + JSON.stringify(value)); }\n%s\nprint("%s ran");\n'
                         % (name, body, name))
        loaded = self._kwin_call("/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + path, "string:" + name)
        number = re.search(r"int32 (-?\d+)", loaded).group(1)
        self._kwin_call(self._script_path(number), "org.kde.kwin.Script.run")
        wait_for(lambda: name + " ran" in self.kwin_output(), "kwin to run a script")
        if not keep:
            self._kwin_call("/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + name)
        return self.reports(name), name

    def _script_path(self, number):
        """Where a loaded script is on the bus: KWin 6 puts it below
        /Scripting as Script<number>, KWin 5 at /<number>."""
        below = self._kwin_call("/Scripting", "org.freedesktop.DBus.Introspectable.Introspect")
        if '<node name="Script%s"/>' % number in below:
            return "/Scripting/Script" + number
        return "/" + number

    def reports(self, name):
        """What the script of that name has reported so far."""
        return script_reports(self.kwin_output(), name)

    def _kwin_call(self, path, method, *arguments):
        return self.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", path, method]
                        + list(arguments))

    def kwin_windows(self):
        """The windows kwin manages, bottom to top, as it knows them."""
        # KWin 6 calls the list windowList, KWin 5 clientList.
        windows, _ = self.kwin_script(
            "report((workspace.windowList ? workspace.windowList() : workspace.clientList()).map(function (window) {\n"
            "    var box = function (r) { return [r.x, r.y, r.width, r.height]; };\n"
            "    return {caption: window.caption, pid: window.pid, resourceClass: String(window.resourceClass),\n"
            "            active: window.active, minimized: window.minimized, stackingOrder: window.stackingOrder,\n"
            "            contents: box(window.bufferGeometry)};\n"
            "}));")
        return sorted(windows[0], key=lambda window: window["stackingOrder"])

    def kwin_window(self, pid, caption):
        found = [window for window in self.kwin_windows() if window["pid"] == pid and window["caption"] == caption]
        if not found:
            raise Failure("kwin manages no window %r of process %d; %s" % (caption, pid, self.describe()))
        return found[-1]

    def describe(self):
        try:
            return "kwin manages, bottom to top: %s" % self.kwin_windows()
        except Exception as error:
            return "kwin tells nothing (%s)" % error


class KWinX11Desktop(KWinScripts, Desktop):
    """kwin_x11 as the window manager of the X display, as Plasma on X11 runs it."""

    NEEDED = dict(X11_NEEDED, **{"kwin_x11": "kwin-x11", "dbus-send": "dbus-bin",
                                         BREEZE: "kwin-style-breeze"})
    TEST_PREFIX = "e2e_kde_x11_"
    LABELS = ("kde",)

    def _start_shell(self):
        self._start_kwin(["kwin_x11", "--replace"])
        wait_for(lambda: self.window_manager() == "KWin", "kwin_x11 to manage the screen")

    def window_ready(self, window):
        """kwin takes a window as active a moment after it has given it the
        focus; a click in between has been seen to go astray on a loaded
        machine (kwin keeps the buttons of a window it takes as inactive for
        itself, to activate it with a click)."""
        wait_for(lambda: self.kwin_window(window.get_process_id(), window.name)["active"],
                 "kwin to take the window %r as active" % window.name)


class KWinWaylandDesktop(KWinScripts, WaylandDesktop):
    """kwin_wayland nested in the X display, as Plasma on Wayland runs it. Its binary carries file
    capabilities that a container refuses to grant, so a copy without them
    runs, from the desktop's own folder."""

    NEEDED = dict(WAYLAND_NEEDED, **{"kwin_wayland": "kwin-wayland", "dbus-send": "dbus-bin",
                                             BREEZE: "kwin-style-breeze"})
    # kwin lets a client read the clipboard without the focus (wlr-data-control).
    CLIPBOARD_TAKES_FOCUS = False
    TEST_PREFIX = "e2e_kde_wayland_"
    LABELS = ("kde", "wayland")

    def _start_shell(self):
        copy = os.path.join(self.root, "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), copy)
        os.chmod(copy, 0o755)
        self.compositor = self._start_kwin([copy, "--x11-display", self.display, "--socket", self.WAYLAND_SOCKET,
                                            "--width", str(self.OUTPUT[0]), "--height", str(self.OUTPUT[1]),
                                            "--no-lockscreen"])
        self.env["WAYLAND_DISPLAY"] = self.WAYLAND_SOCKET

    def window_origin(self, window):
        """kwin draws the window's frame itself (server-side decorations), so
        the contents are what the program's surface shows."""
        return tuple(self.kwin_window(window.get_process_id(), window.name)["contents"][:2])

    def window_class(self, program, caption):
        """What kwin knows the window by: on Wayland the app_id it was given."""
        return self.kwin_window(program.process.pid, caption)["resourceClass"]

    def watch_windows(self):
        return KWinWatcher(self)

    def window_state(self, pid, caption):
        """Whether the window is active and topmost, as kwin says."""
        windows = self.kwin_windows()
        window = self.kwin_window(pid, caption)
        return window["active"], windows[-1] == window


class KWinWatcher:
    """The windows that kwin adds, from a script that reports each as kwin
    adds it."""

    def __init__(self, desk):
        self.desk = desk
        # KWin 6 calls the signal windowAdded, KWin 5 clientAdded.
        _, self.name = desk.kwin_script(
            "(workspace.windowAdded || workspace.clientAdded).connect(function (window) {\n"
            "    report({caption: window.caption, pid: window.pid, resourceClass: String(window.resourceClass)});\n"
            "});", keep=True)
        self.seen = 0

    def mark(self):
        """The windows added since the last mark. A script that kwin runs
        after them marks the place: kwin reports in the order it works."""
        self.desk.kwin_script("")
        added = self.desk.reports(self.name)
        new, self.seen = added[self.seen:], len(added)
        return new
