"""The flows of the program's start (see flows.py): what it says when it
cannot start as it should (no Japanese fonts, no lock), a quiet start, a
second start that hands the running copy its request and the activation
token it was given, and the icons of its windows."""

import errno
import os
import pwd
import signal
import subprocess
import sys
import time

from accessible import extents, find, focused
from common import DEFAULT_TIMEOUT, Failure, expect, expect_equal, wait_for
from desktop import FOCUS_COLOUR
from pages import DESKTOP_ENTRY, LAUNCHER, Session
from program_lists import startup
from xtest import ALT, CONTROL, KEY_F9


# What the program says, in the words of zeplo.ja.1: the flows run in the
# users' locale, ja_JP.UTF-8.
FONTS_MISSING = "zeplo: 日本語のフォントがありません。fonts-ipafont-gothic と fonts-ipafont-mincho を入れてください"
NOT_CHECKING = "zeplo: もう一つが動いているかを確かめません（%s）"
LATER_STARTS_CANNOT_REACH = "zeplo: あとから起動した方はこれに届きません（%s）"
ASKED_IN_VAIN = "zeplo: 動いているもう一つに届きません（"
UNREAD = "動いている方が %g 秒のうちに求めを読みませんでした"
RUNTIME_REPLACED = "zeplo: 実行時ディレクトリが使えないので、代わりに %s を使います（%s）"
RUNTIME_MODE = "%s: 権限が %s で、0700 ではありません"
RUNTIME_OWNER = "%s: 持ち主が UID %d で、このユーザー（UID %d）ではありません"
RUNTIME_LINK = "%s: ディレクトリではなくシンボリックリンクです"
DISPLAY_LOST = "zeplo: ディスプレイとの接続が切れました"


def c_library_words(desk, error):
    """What the C library says of an error number in the desktop's locale,
    as the program gives it after a path."""
    return subprocess.run(
        [sys.executable, "-c", "import locale, os, sys; locale.setlocale(locale.LC_ALL, ''); "
         "print(os.strerror(int(sys.argv[1])))", str(error)],
        env=desk.env, capture_output=True, text=True, check=True, timeout=DEFAULT_TIMEOUT).stdout.strip()


# The fonts installed, as folders of fonts, and what the program says then.
FONT_SETS = [
    (["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/ipafont-gothic",
      "/usr/share/fonts/opentype/ipafont-mincho"], []),
    (["/usr/share/fonts/truetype/dejavu"], [FONTS_MISSING]),
]


def japanese_fonts(desk, binary):
    """With the IPA fonts alone beside a Latin one, whose families the users'
    locale names in Japanese, the program says nothing of its fonts; where no
    Japanese font is installed the launcher still opens, and one line on
    standard error names the packages to install."""
    for number, (folders, expected) in enumerate(FONT_SETS):
        config = os.path.join(desk.root, "fonts%d.conf" % number)
        with open(config, "w") as fonts:
            fonts.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n%s'
                        "<cachedir>%s</cachedir>\n</fontconfig>\n"
                        % ("".join("<dir>%s</dir>\n" % folder for folder in folders),
                           os.path.join(desk.root, "font-cache%d" % number)))
        said_before = len(desk.log_text().splitlines())
        session = Session(desk, binary, FONTCONFIG_FILE=config)
        session.launcher().wait_focus(session.tools[0]["buttonCaption"])
        said = [line for line in desk.log_text().splitlines()[said_before:] if line.startswith("zeplo")]
        expect_equal(said, expected, "what the program says with the fonts of %s" % folders)
        desk.chord(CONTROL, ord("a"))
        expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")


def lock_unavailable(desk, binary):
    """Where the lock file cannot be had (a directory stands in its place),
    the program runs all the same and one line on standard error says why."""
    lock = os.path.join(desk.env["XDG_RUNTIME_DIR"], startup(binary).lock)
    os.mkdir(lock)
    session = Session(desk, binary)
    session.launcher().wait_focus(session.tools[0]["buttonCaption"])
    said = [line for line in desk.log_text().splitlines() if line.startswith("zeplo")]
    expect_equal(said, [NOT_CHECKING % ("%s: %s" % (lock, c_library_words(desk, errno.EISDIR)))],
                 "what the program says when it cannot take the lock")
    desk.chord(CONTROL, ord("a"))
    expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")


def unusable_runtime(desk, kind):
    """A runtime directory of the kind that the program cannot use, in the
    desktop's folder, and why, as the program says it."""
    path = os.path.join(desk.root, "runtime-" + kind)
    if kind == "0777":
        os.mkdir(path)
        os.chmod(path, 0o777)
        return path, RUNTIME_MODE % (path, "0777")
    if kind == "owner":
        # Only root gives a directory away; anyone else meets root's.
        if os.geteuid() != 0:
            return "/root", RUNTIME_OWNER % ("/root", 0, os.geteuid())
        os.mkdir(path, 0o700)
        os.chown(path, 65534, -1)
        return path, RUNTIME_OWNER % (path, 65534, 0)
    if kind == "file":
        open(path, "w").close()
        return path, "%s: %s" % (path, c_library_words(desk, errno.ENOTDIR))
    if kind == "link":
        os.symlink(desk.env["XDG_RUNTIME_DIR"], path)
        return path, RUNTIME_LINK % path
    path = os.path.join(path, "gone")
    return path, "%s: %s" % (path, c_library_words(desk, errno.ENOENT))


def runtime_directory(desk, binary):
    """A runtime directory that the program cannot use (open to everyone,
    another user's, a file, a link to the session's own, one that cannot be
    made) is said once, in the program's words, with the directory that
    Qt falls back to and that serves in its place, and Qt's own words of it
    are not said; the program runs, its lock in that directory, and a
    second start with the same directory finds it there."""
    fallback = os.path.join(desk.root, "runtime-" + pwd.getpwuid(os.geteuid()).pw_name)
    lock = os.path.join(fallback, startup(binary).lock)
    for kind in ("0777", "owner", "file", "link", "unmade"):
        runtime, why = unusable_runtime(desk, kind)
        env = {"XDG_RUNTIME_DIR": runtime, "TMPDIR": desk.root}
        if "WAYLAND_DISPLAY" in desk.env:  # the compositor's socket is in the session's directory
            env["WAYLAND_DISPLAY"] = os.path.join(desk.env["XDG_RUNTIME_DIR"], desk.env["WAYLAND_DISPLAY"])
        said = os.path.join(desk.root, "said-%s.txt" % kind)
        session = Session(desk, binary, output=said, **env)
        session.launcher().wait_focus(session.tools[0]["buttonCaption"])
        expect(os.path.exists(lock), "a lock in %s" % fallback)
        second = os.path.join(desk.root, "said-second-%s.txt" % kind)
        expect_equal(desk.start_program(binary, output=second, **env).wait_exit(), 0,
                     "the exit status of a second start beside a runtime directory that is " + kind)
        desk.chord(CONTROL, ord("a"))
        expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")
        for path, expected in ((said, [RUNTIME_REPLACED % (fallback, why)]),
                               (second, [RUNTIME_REPLACED % (fallback, why)])):
            with open(path) as text:
                expect_equal(text.read().splitlines(), expected,
                             "what a start says beside a runtime directory that is " + kind)


def display_lost(desk, binary):
    """Where the display goes away under the running copy (the X server or
    the compositor ends), the program says so in one line of its own, ends
    with status 1 and leaves no socket behind."""
    said = os.path.join(desk.root, "said.txt")
    session = Session(desk, binary, output=said)
    session.launcher()
    desk.end_display()
    expect_equal(session.program.wait_exit(), 1, "the exit status once the display has gone")
    with open(said) as text:
        expect_equal(text.read().splitlines(), [DISPLAY_LOST], "what the program says once the display has gone")
    socket = os.path.join(desk.env["XDG_RUNTIME_DIR"], startup(binary).socket)
    expect(not os.path.exists(socket), "the socket %s was left behind" % socket)


def quiet_start(desk, binary):
    """The program says nothing as it starts, runs and ends: in the session,
    and where no runtime directory is named (root at a console, a container),
    where it takes the private one Qt falls back to, and a second start
    there finds the first. (A Wayland compositor's socket is then named by
    its whole path.)"""
    for unset in (False, True):
        env = {"XDG_RUNTIME_DIR": None, "TMPDIR": desk.root} if unset else {}
        if unset and "WAYLAND_DISPLAY" in desk.env:
            env["WAYLAND_DISPLAY"] = os.path.join(desk.env["XDG_RUNTIME_DIR"], desk.env["WAYLAND_DISPLAY"])
        where = "without XDG_RUNTIME_DIR" if unset else "in the session"
        said = os.path.join(desk.root, "said-%s.txt" % unset)
        session = Session(desk, binary, output=said, **env)
        session.launcher().wait_focus(session.tools[0]["buttonCaption"])
        if unset:
            fallback = os.path.join(desk.root, "runtime-" + pwd.getpwuid(os.geteuid()).pw_name)
            expect(os.path.exists(os.path.join(fallback, startup(binary).lock)), "a lock in %s" % fallback)
            second = os.path.join(desk.root, "said-second.txt")
            expect_equal(desk.start_program(binary, output=second, **env).wait_exit(), 0,
                         "the exit status of a second start " + where)
            with open(second) as text:
                expect_equal(text.read(), "", "what a second start says " + where)
        desk.chord(CONTROL, ord("a"))
        expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")
        with open(said) as text:
            expect_equal(text.read(), "", "what the program says " + where)


def windows_snapshot(program):
    return [(w.name, extents(w), getattr(focused(w), "name", None)) for w in program.windows()]


def second_copy(desk, binary):
    """A copy started beside the launcher and beside a tool window ends at
    once with status 0 and shows no window, and the first copy's windows
    stay as they were. Returns the first copy, with the tool window open."""
    first = desk.start_program(binary)
    launcher = first.window(LAUNCHER)
    watcher = desk.watch_windows()
    for place in ("launcher", "tool window"):
        if place == "tool window":
            desk.press(find(launcher, desk.atspi.ROLE_PUSH_BUTTON, "日数計算"))
            first.window("日数計算")
        before = windows_snapshot(first)
        watcher.mark()
        started = time.monotonic()
        second = desk.start_program(binary)
        status = second.wait_exit()
        elapsed = time.monotonic() - started
        mapped = watcher.mark()
        expect_equal(status, 0, "the exit status of a second copy beside the " + place)
        expect(elapsed < 1.0, "a second copy beside the %s took %.2f s to end" % (place, elapsed))
        expect(not mapped, "a second copy beside the %s showed a window: %s" % (place, mapped))
        expect_equal(windows_snapshot(first), before, "the first copy's windows")
    return first


def single_instance(desk, binary):
    """The second start, and where the first copy's window is minimised,
    the next start brings it back, shown and active; once the first copy is
    killed, a new one starts as the first."""
    first = second_copy(desk, binary)
    # Minimised (Alt+F9 here), the running copy is brought back by the next start.
    first.window("日数計算")  # and openbox holds it active: Alt+F9 minimises the window openbox holds
    window = "0x%x" % desk.x_window(first.process.pid, "日数計算")
    desk.chord(ALT, KEY_F9)
    try:
        wait_for(lambda: "Iconic" in desk.run(["xprop", "-id", window, "WM_STATE"]), "the window to be minimised")
    except Failure as failure:
        # openbox minimises the window itself: whether the keys reached it
        # shows in what is active now.
        raise Failure("%s; the active window is now %s, was %s" % (
            failure, desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1], window))
    second = desk.start_program(binary)
    expect_equal(second.wait_exit(), 0, "the exit status of a second copy beside a minimised window")
    wait_for(lambda: "Normal" in desk.run(["xprop", "-id", window, "WM_STATE"])
             and desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1] == window,
             "the first copy's window to be shown and active again")
    first.window("日数計算")
    first.process.send_signal(signal.SIGKILL)
    first.wait_exit()
    third = desk.start_program(binary)
    third.window(LAUNCHER)
    desk.chord(CONTROL, ord("a"))
    expect_equal(third.wait_exit(), 0, "the exit status of the copy started after the first was killed")


def activation_token(desk, binary):
    """The harness plays a launcher, as a second start with a token needs
    it: a window of its own with the focus asks the desktop for an
    activation token, with which another window of its own, behind it,
    comes forward, active and on top as the desktop says. (The program
    itself is not started.)"""
    behind = desk.focus_client(colour="00ffff")
    front = desk.focus_client()
    wait_for(lambda: desk.window_state(behind.process.pid, behind.title) == (False, False),
             "the first window of the test's own to be neither active nor on top once the second is shown")
    token = front.token(DESKTOP_ENTRY)
    expect(token, "the desktop gave the focused window no activation token")
    expect(behind.activate(token), "the window did not come forward with the token %r" % token)
    wait_for(lambda: desk.window_state(behind.process.pid, behind.title) == (True, True),
             "the window that came forward to be active and on top")


# Where the harness's window (600 pixels wide) shows beside the launcher (370
# pixels and its frame, centred over it), from its middle: well clear of the
# frame's edge, which a window manager widens with borders to resize by.
BESIDE_LAUNCHER = 250


def expect_start_seen_through(desk, front, token, start):
    """On X11, the program ends the startup notification of a start with
    that token, and asks for its launcher to be activated at the start's
    time: the window manager weighs an activation by its time against the
    focused window's, so a request at 0 would lose."""
    if desk.CLIENT_PROTOCOL != "x11":
        return
    expect(front.ended(token), "the program did not end the startup notification of %s" % start)
    heard = front.activated(token)
    expect(heard is None, "the program never asked for its launcher to be activated at %s's time; it asked at %s"
           % (start, heard))


def second_copy_with_token(desk, binary):
    """The harness plays a launcher, whose window has the focus and asks the
    desktop for an activation token before each start: the first copy comes
    up active and on top with the token of its start; with the focus back on
    the harness's window, on top of the program's, a second start with a new
    token ends with status 0, shows no window, and brings the first copy's
    window forward, active (on the accessibility bus and as the desktop says)
    and on top (as the desktop says, and on the screen). On X11 the program
    ends the startup notification of each id it was handed."""
    variable = desk.ACTIVATION_VARIABLE
    front = desk.focus_client()
    token = front.token(DESKTOP_ENTRY)
    expect(token, "the desktop gave the focused window no activation token")
    first = desk.start_program(binary, **{variable: token})
    first.window(LAUNCHER)
    wait_for(lambda: desk.window_state(first.process.pid, LAUNCHER) == (True, True),
             "the launcher, started with a token, to be active and on top")
    expect_start_seen_through(desk, front, token, "its start")
    watcher = desk.watch_windows()
    # A click on the harness's window brings it forward: beside the launcher,
    # which the program has centred over the window's middle.
    front.click(BESIDE_LAUNCHER)
    wait_for(lambda: desk.window_state(first.process.pid, LAUNCHER) == (False, False),
             "the launcher to be neither active nor on top once the harness's window is clicked")
    watcher.mark()
    # mutter judges a token by the pointer as it is when the token is used:
    # nothing may move it in between (as the screen's reading above does).
    token = front.token(DESKTOP_ENTRY, left=BESIDE_LAUNCHER)
    expect(token, "the desktop gave the focused window no second activation token")
    second = desk.start_program(binary, **{variable: token})
    expect_equal(second.wait_exit(), 0, "the exit status of a second copy with a token")
    # The first copy may take the request after the second has ended; the
    # screen's reading below moves the pointer, so it waits for that.
    wait_for(lambda: desk.activation_asked(token),
             "the first copy to ask the desktop to activate its launcher with the token %r" % token)
    mapped = watcher.mark()
    expect(not mapped, "a second copy with a token showed a window: %s" % mapped)
    wait_for(lambda: desk.window_state(first.process.pid, LAUNCHER) == (True, True),
             "the first copy's launcher to be active and on top after a second start with the token %r" % token)
    launcher = first.window(LAUNCHER)
    shown = [pixel for row in desk.pixels(*desk.screen_extents(launcher)) for pixel in row]
    expect(tuple(bytes.fromhex(FOCUS_COLOUR)) not in shown,
           "the harness's window still shows where the launcher is on the screen")
    expect_start_seen_through(desk, front, token, "the second start")


# The windows' icons (resources/*.xpm): the colour of their faces, as ARGB.
LAUNCHER_ICON_COLOUR = 0xFFFFFF00
TOOL_ICON_COLOUR = 0xFF00FFFF


def icon_colour(desk, window):
    """The colour that most pixels of the window's largest icon show, as the
    X server holds it (_NET_WM_ICON: width, height, then the ARGB pixels,
    for each size)."""
    text = desk.run(["xprop", "-id", str(window), "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"])
    if "=" not in text:
        raise Failure("the window has no _NET_WM_ICON: %s" % text.strip())
    values = [int(value) for value in text.split("=", 1)[1].replace(",", " ").split()]
    icons = []
    while len(values) >= 2:
        width, height = values[:2]
        icons.append((width * height, values[2:2 + width * height]))
        values = values[2 + width * height:]
    _, pixels = max(icons)
    return max(set(pixels), key=pixels.count)


def window_icons(desk, binary):
    """The launcher and each tool window carry their own icons as the X
    server holds them: the launcher's yellow, the tools' cyan; and the
    launcher built again after a tool has its own again."""
    session = Session(desk, binary)
    pid = session.program.process.pid
    session.launcher()
    expect_equal(hex(icon_colour(desk, desk.x_window(pid, LAUNCHER))), hex(LAUNCHER_ICON_COLOUR),
                 "the launcher's icon colour")
    for tool in session.tools:
        window = session.open_tool(tool["window"])
        expect_equal(hex(icon_colour(desk, desk.x_window(pid, tool["caption"]))), hex(TOOL_ICON_COLOUR),
                     "the icon colour of %s" % tool["caption"])
        session.back(window)
        expect_equal(hex(icon_colour(desk, desk.x_window(pid, LAUNCHER))), hex(LAUNCHER_ICON_COLOUR),
                     "the launcher's icon colour after %s" % tool["caption"])
