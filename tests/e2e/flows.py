#!/usr/bin/python3
"""End-to-end flows of ZEPLO on a real X display, driven as a person or a
screen reader drives it: controls found by role and accessible name and
pressed through their accessible actions, keys typed through the X server,
message boxes and results read from the accessibility tree, the clipboard
read by another program.

Usage: flows.py [--desktop NAME] FLOW ZEPLO_BINARY
FLOW is one of the names in FLOWS, or a tool window's flow: tools/FLOW.py,
whose flow(session) is handed a running program. NAME is one of DESKTOPS:
openbox on X11 (the default), weston, or GNOME's and KDE's compositors on
X11 and Wayland (gnome.py, kde.py); on the Wayland ones the program runs on Qt's
Wayland platform.
"""

import errno
import fcntl
import importlib
import os
import pwd
import re
import resource
import signal
import subprocess
import sys
import time

import gnome
import kde
import screen_reader
import wayland
from accessible import Program, atspi, extents, find, focused, showing
from common import DEFAULT_TIMEOUT, Failure, expect, expect_equal, skip, wait_for
from desktop import FOCUS_COLOUR, Desktop, require_desktop
from pages import LAUNCHER, Session
from xtest import ALT, CONTROL, KEY_ALT, KEY_DOWN, KEY_ESCAPE, KEY_F9, KEY_RETURN, KEY_SPACE, KEY_TAB, SHIFT

ABOUT_LINES = ["\u3000" + " " * 10 + "ZEPLO", "", " " * 11 + "Ver3.00", None, "", None]  # None: any text
MENU_ITEMS = [("終了", "Ctrl+A"), ("ヘルプ", "Ctrl+B")]
TITLE = " ZEPLO"
# The program's desktop entry, packaging/jp.zeplo.Zeplo.desktop.
DESKTOP_ENTRY = "jp.zeplo.Zeplo"


def fresh_title(window, since):
    """Checks that the launcher's title is where a launcher built after
    `since` (time.monotonic()) shows it: " ZEPLO", one scrolling step later
    each second."""
    elapsed = time.monotonic() - since
    title = find(window.accessible, atspi().ROLE_LABEL).name
    states = [TITLE[step:] + TITLE[:step] for step in range(int(elapsed) + 1)]
    expect(title in states, "the title %r %.1f s after the launcher was asked for, expected one of %s"
           % (title, elapsed, states))


def about_shown(session, launcher):
    """Checks the About message that the launcher shows and dismisses it."""
    box, text = session.program.message("バージョン情報")
    lines = text.split("\n")
    expect_equal(len(lines), len(ABOUT_LINES), "the number of lines of the About message %r" % text)
    for number, (line, expected) in enumerate(zip(lines, ABOUT_LINES), 1):
        if expected is None:
            expect(line.strip(), "line %d of the About message is empty" % number)
        else:
            expect_equal(line, expected, "line %d of the About message" % number)
    expect_equal(session.program.message_icon(box), None, "the About message's icon")
    session.desk.click(find(box, session.desk.atspi.ROLE_PUSH_BUTTON, "OK"))
    return session.launcher()


def launcher(desk, binary):
    started = time.monotonic()
    session = Session(desk, binary)
    window = session.launcher()
    fresh_title(window, started)
    # A dock or task switcher ties the window to the desktop entry by this name.
    expect_equal(desk.window_class(session.program, LAUNCHER), DESKTOP_ENTRY, "the launcher's class on the desktop")
    # The launcher's buttons in the table's order, which is their tab order,
    # and the window each opens.
    buttons = [(tool["buttonCaption"], tool["caption"], tool["window"]) for tool in session.tools]
    first = buttons[0][0]
    window.wait_focus(first, " when the launcher opens")
    expect_equal(window.tab_order(len(buttons)), [button for button, _, _ in buttons[1:]] + [first],
                 "the tab order")
    # The title label scrolls by one character each second, round in six.
    title = find(window.accessible, desk.atspi.ROLE_LABEL)
    for step in (1, 2, 3, 4, 5, 0):
        wait_for(lambda: title.name == TITLE[step:] + TITLE[:step], "the title to scroll")

    # The menu, with the mouse: its items show their shortcuts.
    menu = window.control("ファイル", desk.atspi.ROLE_MENU_ITEM)
    desk.click(menu)
    for caption, shortcut in MENU_ITEMS:
        item = find(menu, desk.atspi.ROLE_MENU_ITEM, caption)
        wait_for(lambda: showing(item), "the menu item " + caption)
        expect_equal(item.queryAction().getKeyBinding(0), shortcut, "the shortcut shown beside " + caption)
    desk.click(find(menu, desk.atspi.ROLE_MENU_ITEM, "ヘルプ"))
    window = about_shown(session, window)
    expect_equal([w.name for w in session.program.windows()], [LAUNCHER], "the windows after the About message")

    # Each button opens its window; "戻る" brings back a fresh launcher.
    for button, caption, name in buttons:
        tool = session.open_tool(name)
        expect_equal([w.name for w in session.program.windows()], [caption], "the windows once %s is open" % button)
        asked = time.monotonic()
        window = session.back(tool)
        fresh_title(window, asked)
        window.wait_focus(first, " after the return from " + caption)


# How soon the program must have ended once its last window is closed: at
# once, as a person sees it, with room for a loaded machine. What it took is
# printed, to be compared between desktops.
END_WITHIN = 2.0


def expect_ended(session, since, what):
    status = session.program.wait_exit()
    took = time.monotonic() - since
    print("ended %.3f s after %s" % (took, what))
    expect_equal(status, 0, "the exit status after " + what)
    expect(took <= END_WITHIN, "the program ended %.2f s after %s, expected within %g s" % (took, what, END_WITHIN))


def end_with_ctrl_a(desk, binary):
    session = Session(desk, binary)
    session.launcher()
    desk.chord(CONTROL, ord("a"))
    expect_ended(session, time.monotonic(), "Ctrl+A")


def close_tool_window(desk, binary):
    session = Session(desk, binary)
    tool = session.open_tool("Form10")
    desk.close_window(tool.accessible)  # Alt+F4 on X11, the title bar's close button on Wayland
    expect_ended(session, time.monotonic(), "closing a tool window")


def about_message(desk, binary):
    session = Session(desk, binary)
    launcher = session.launcher()
    desk.chord(CONTROL, ord("b"))
    about_shown(session, launcher)
    # Only the launcher has the menu: in a tool window its shortcuts do nothing.
    tool = session.open_tool("Form8")
    for letter in "ba":
        desk.chord(CONTROL, ord(letter))
    tool.type_into("西暦", "1")  # keys are handled in order: the shortcuts before it have been too
    expect_equal([w.name for w in session.program.windows()], ["和暦変換"], "the windows after Ctrl+B and Ctrl+A")


CONTEXT_MENU = ["元に戻す", "やり直す", "切り取り", "コピー", "貼り付け", "削除", "すべてを選択"]


def context_menu(desk, binary):
    """A text box's context menu, Qt's own, speaks Japanese like the rest.
    A popup menu is no top-level window on the accessibility bus; it shows
    itself by an event as it opens."""
    from gi.repository import GLib
    session = Session(desk, binary)
    window = session.open_tool("Form1")
    menus = []

    def shown(event):
        if event.detail1 and event.source.getRole() == desk.atspi.ROLE_POPUP_MENU:
            menus.append(event.source)
    desk.atspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    x, y, width, height = desk.screen_extents(window.box("開始日"))
    desk.click_at(x + width // 2, y + height // 2, "b3c")

    def opened():
        GLib.MainContext.default().iteration(False)
        return menus and menus[-1]
    menu = wait_for(opened, "the context menu to open")
    # Items read "貼り付け(P)" and "すべてを選択\tCtrl+A": the caption alone.
    items = [item.name.split("(")[0].split("\t")[0] for item in desk.atspi.findAllDescendants(
        menu, lambda acc: acc.getRole() == desk.atspi.ROLE_MENU_ITEM)]
    expect_equal(items, CONTEXT_MENU, "the items of the context menu")
    desk.key(KEY_ESCAPE)
    # Gone from the screen, the menu no longer takes the keys (a compositor
    # hands them to it while it shows).
    wait_for(lambda: not showing(menu), "the context menu to close")
    window.type_into("開始日", "2008/10/28")


# What the program says, in the words of zeplo.ja.1: the flows run in the
# users' locale, ja_JP.UTF-8.
FONTS_MISSING = "zeplo: 日本語のフォントがありません。fonts-ipafont-gothic と fonts-ipafont-mincho を入れてください"
NOT_CHECKING = "zeplo: もう一つが動いているかを確かめません（%s）"
LATER_STARTS_CANNOT_REACH = "zeplo: あとから起動した方はこれに届きません（%s）"
ASKED_IN_VAIN = "zeplo: 動いているもう一つに届きません（"
UNREAD = "動いている方が %g 秒のうちに求めを読みませんでした"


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
    lock = os.path.join(desk.env["XDG_RUNTIME_DIR"], "zeplo.lock")
    os.mkdir(lock)
    session = Session(desk, binary)
    session.launcher().wait_focus(session.tools[0]["buttonCaption"])
    said = [line for line in desk.log_text().splitlines() if line.startswith("zeplo")]
    expect_equal(said, [NOT_CHECKING % ("%s: %s" % (lock, c_library_words(desk, errno.EISDIR)))],
                 "what the program says when it cannot take the lock")
    desk.chord(CONTROL, ord("a"))
    expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")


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
            expect(os.path.exists(os.path.join(fallback, "zeplo.lock")), "a lock in %s" % fallback)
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
    window = desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1]
    desk.chord(ALT, KEY_F9)
    wait_for(lambda: "Iconic" in desk.run(["xprop", "-id", window, "WM_STATE"]), "the window to be minimised")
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
    if desk.CLIENT_PROTOCOL == "x11":
        expect(front.ended(token), "the program did not end the startup notification of its start")
        # The window manager weighs an activation by its time against the
        # focused window's: the program asks at its start's time, not at 0.
        heard = front.activated(token)
        expect(heard is None, "the program never asked for its launcher to be activated at its start's time; "
               "it asked at %s" % heard)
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
    mapped = watcher.mark()
    expect(not mapped, "a second copy with a token showed a window: %s" % mapped)
    wait_for(lambda: desk.window_state(first.process.pid, LAUNCHER) == (True, True),
             "the first copy's launcher to be active and on top after a second start with the token %r" % token)
    launcher = first.window(LAUNCHER)
    shown = [pixel for row in desk.pixels(*desk.screen_extents(launcher)) for pixel in row]
    expect(tuple(bytes.fromhex(FOCUS_COLOUR)) not in shown,
           "the harness's window still shows where the launcher is on the screen")
    if desk.CLIENT_PROTOCOL == "x11":
        expect(front.ended(token), "the program did not end the startup notification of the second start")
        heard = front.activated(token)
        expect(heard is None, "the program never asked for its launcher to be activated at the second start's "
               "time; it asked at %s" % heard)


def sockets(pid):
    """The sockets that the process holds, by their inodes: its connections
    to the display, the session bus, and any it has accepted. (Its other
    descriptors come and go with Qt's pooled threads and the pointer.)"""
    folder = "/proc/%d/fd" % pid
    return sorted(target for target in (os.readlink(os.path.join(folder, fd)) for fd in os.listdir(folder))
                  if target.startswith("socket:"))


def cpu_seconds(pid):
    """The processor time the process has used so far, to the nanosecond."""
    with open("/proc/%d/schedstat" % pid) as stat:
        return int(stat.read().split()[0]) / 1e9


def shows_background(desk, window, colour):
    """Whether the window's client area is drawn, read from the screen: at
    least a third of it shows its background colour."""
    x, y, width, height = desk.screen_extents(window)
    shown = [pixel for row in desk.pixels(x, y, width, height) for pixel in row]
    return sum(1 for pixel in shown if pixel == colour) * 3 >= len(shown)


TOOL_BACKGROUND = (192, 192, 255)
FLOOD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "flood.py")


def request_flood(desk, binary):
    """1,100 connections to the socket of show requests that send nothing,
    and keep trying, while the program's soft limit of descriptors is 1,024:
    a launcher click has the tool window drawn less than a second later than
    the same click without them, from 2 s after the click the flood costs the
    program less processor time than it costs the flooder, and once the flood
    has ended the program holds the sockets it held before it, and a second
    start still reaches it."""
    session = Session(desk, binary)
    launcher = session.launcher()
    pid = session.program.process.pid
    resource.prlimit(pid, resource.RLIMIT_NOFILE, (1024, resource.prlimit(pid, resource.RLIMIT_NOFILE)[1]))
    held = sockets(pid)
    tool = session.tool("Form10")

    def time_to_draw():
        launcher.click(tool["buttonCaption"])
        clicked = time.monotonic()
        window = session.frame(tool["caption"])
        wait_for(lambda: shows_background(desk, window.accessible, TOOL_BACKGROUND), "the tool window to be drawn")
        return window, clicked, time.monotonic() - clicked

    window, _, quiet = time_to_draw()
    launcher = session.back(window)
    flood = subprocess.Popen([sys.executable, FLOOD, os.path.join(desk.env["XDG_RUNTIME_DIR"], "zeplo.socket"),
                              "1100"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        expect_equal(flood.stdout.readline(), "flooding\n", "the flood's start")
        time.sleep(1)  # long enough for every connection of the first round to have come and gone
        _, clicked, drawn = time_to_draw()
        expect(drawn <= quiet + 1.0,
               "the tool window was drawn %.2f s after the click, and %.2f s after it without the flood" % (drawn, quiet))
        time.sleep(max(0.0, clicked + 2 - time.monotonic()))
        used, flooder = cpu_seconds(pid), cpu_seconds(flood.pid)
        time.sleep(1)
        used, flooder = cpu_seconds(pid) - used, cpu_seconds(flood.pid) - flooder
        print("request_flood: drawn %.3f s after the click, %.3f s without the flood; processor time in a second: "
              "the program %.3f s, the flooder %.3f s" % (drawn, quiet, used, flooder), file=sys.stderr)
        expect(used <= flooder, "in a second from 2 s after the click, the program used %.3f s of processor time, "
               "the flooder %.3f s" % (used, flooder))
    finally:
        flood.stdin.close()
        print(flood.stdout.read().strip(), file=sys.stderr)
        flood.wait(timeout=DEFAULT_TIMEOUT)
    try:
        wait_for(lambda: sockets(pid) == held, "the program to hold the sockets it held before, %s" % held, timeout=5)
    except Failure as failure:
        raise Failure("%s; it holds %s" % (failure, sockets(pid)))
    second = desk.start_program(binary)
    expect_equal(second.wait_exit(), 0, "the exit status of a second start after the flood")
    session.frame(tool["caption"])


def starts_beside_flood(desk, binary):
    """Connections that send nothing never turn a real start away: beside
    1,100 of them that keep coming as they are closed, ten second starts
    one after another each end with status 0, say nothing and map no
    window, and the program still shows its launcher."""
    session = Session(desk, binary)
    session.launcher()
    watcher = desk.watch_windows()
    flood = subprocess.Popen([sys.executable, FLOOD, os.path.join(desk.env["XDG_RUNTIME_DIR"], "zeplo.socket"),
                              "1100"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        expect_equal(flood.stdout.readline(), "flooding\n", "the flood's start")
        watcher.mark()
        for start in range(10):
            [(elapsed, status, said)] = ended_within([second_start(desk, binary)], UNREAD_LIMIT)
            expect_equal((status, said), (0, []), "the status and the words of second start %d beside the flood"
                         % (start + 1))
    finally:
        flood.stdin.close()
        print(flood.stdout.read().strip(), file=sys.stderr)
        flood.wait(timeout=DEFAULT_TIMEOUT)
    mapped = watcher.mark()
    expect(not mapped, "a second start beside the flood mapped a window: %s" % mapped)
    session.launcher()


def second_start(desk, binary, **extra_env):
    """Starts a second copy; returns it, running, and when it started."""
    env = dict(desk.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **extra_env)
    return time.monotonic(), subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                              stderr=subprocess.PIPE, text=True)


def end_times(starts, enough, seconds):
    """Waits, for the seconds at most, until `enough` of the starts have
    ended; returns when each that has ended did, by its index."""
    ended = {}
    deadline = time.monotonic() + seconds
    while len(ended) < enough and time.monotonic() < deadline:
        for index, (_, process) in enumerate(starts):
            if index not in ended and process.poll() is not None:
                ended[index] = time.monotonic()
        time.sleep(0.01)
    return ended


def ended_within(starts, seconds):
    """Waits for the second starts to end; returns, for each, how long it
    took, its status and what it wrote on standard error. Those still running
    after twice the time are killed."""
    ended = end_times(starts, len(starts), 2 * seconds)
    results = []
    for index, (started, process) in enumerate(starts):
        if index not in ended:
            process.kill()
        out, err = process.communicate()
        expect_equal(out, "", "what a second start wrote on standard output")
        results.append((ended.get(index, float("inf")) - started, process.returncode, err.splitlines()))
    return results


# How long a second start waits for its request to be read, and a little
# more for a loaded machine.
UNREAD_PATIENCE = 5.0
UNREAD_LIMIT = UNREAD_PATIENCE + 2.0


def expect_unreached(desk, binary, watcher, count, problem, starts, seconds=2.0, **extra_env):
    """Starts copies at once beside one that they cannot reach: each ends
    within the seconds with status 1 and one line that gives the problem, and
    none maps a window (watcher: desk.watch_windows(), marked)."""
    for elapsed, status, said in ended_within([second_start(desk, binary, **extra_env) for _ in range(count)],
                                              seconds):
        expect(elapsed < seconds, "%s took %.2f s to end" % (starts, elapsed))
        expect_equal((status, said), (1, [ASKED_IN_VAIN + problem + "）"]), "the status and the words of " + starts)
    mapped = watcher.mark()
    expect(not mapped, "%s mapped a window: %s" % (starts, mapped))


def stopped_copy(desk, binary):
    """A second start ends in time whatever the first copy does: with the
    first stopped (SIGSTOP), eight starts at once each end once their
    request has waited five seconds unread, with status 1 and one line on
    standard error, and open no window; let go on, the first is as it was,
    and the next start brings it forward."""
    first = desk.start_program(binary)
    first.window(LAUNCHER)
    before = windows_snapshot(first)
    watcher = desk.watch_windows()
    watcher.mark()
    first.process.send_signal(signal.SIGSTOP)
    try:
        socket_path = os.path.join(desk.env["XDG_RUNTIME_DIR"], "zeplo.socket")
        expect_unreached(desk, binary, watcher, 8, socket_path + ": " + UNREAD % UNREAD_PATIENCE,
                         "a second start beside a stopped copy", UNREAD_LIMIT)
    finally:
        first.process.send_signal(signal.SIGCONT)
    expect_equal(windows_snapshot(first), before, "the first copy's windows once it goes on")
    [(elapsed, status, said)] = ended_within([second_start(desk, binary)], 1.0)
    expect_equal((status, said), (0, []), "the status and the words of the next start")


def slow_start(desk, binary):
    """A first copy whose start is held up (stopped for three seconds once
    it holds the lock and listens, as a desktop that is slow to start Qt,
    a session bus started on demand, holds it) answers the starts made
    meanwhile once it runs: eight at once each end with status 0 and say
    nothing, and the first copy shows its launcher."""
    socket_path = os.path.join(desk.env["XDG_RUNTIME_DIR"], "zeplo.socket")
    first = desk.start_program(binary)
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while not os.path.exists(socket_path):
        expect(time.monotonic() < deadline and first.process.poll() is None, "the first copy made no socket")
        time.sleep(0.001)
    first.process.send_signal(signal.SIGSTOP)
    try:
        starts = [second_start(desk, binary) for _ in range(8)]
        time.sleep(3)  # the start held up: the stall itself, not a wait for it
    finally:
        first.process.send_signal(signal.SIGCONT)
    for elapsed, status, said in ended_within(starts, UNREAD_LIMIT):
        expect(elapsed < UNREAD_LIMIT, "a start beside a copy still starting took %.2f s to end" % elapsed)
        expect_equal((status, said), (0, []), "the status and the words of a start beside a copy still starting")
    first.window(LAUNCHER)


def start_at_quit(desk, binary):
    """Starts at the moment the running copy quits leave no start without a
    copy: with the copy stopped (SIGSTOP), Ctrl+A goes to its launcher and
    eight starts send their requests; let go on, it reads either first, so
    the requests come just before its quit or just after its event loop has
    ended. Four times: each start is answered (status 0, nothing said) or
    runs in the quitting copy's place; at most one runs, with its launcher."""
    for _ in range(4):
        quitting = desk.start_program(binary)
        quitting.window(LAUNCHER)
        quitting.process.send_signal(signal.SIGSTOP)
        try:
            desk.chord(CONTROL, ord("a"))
            starts = [second_start(desk, binary) for _ in range(8)]
            time.sleep(0.3)  # for the requests to be sent; less than a start waits unread
        finally:
            quitting.process.send_signal(signal.SIGCONT)
        expect_equal(quitting.wait_exit(), 0, "the exit status of the copy that quit")
        ended = end_times(starts, len(starts) - 1, 2 * UNREAD_LIMIT)
        running = [Program(desk, process) for index, (_, process) in enumerate(starts) if index not in ended]
        try:
            expect(len(running) <= 1, "%d copies run of the starts at a quit" % len(running))

            def runs_or_ended(program):
                if program.process.poll() is not None:
                    return "ended"
                return "runs" if any(w.name == LAUNCHER for w in program.windows()) else None
            winners = [program for program in running if wait_for(lambda: runs_or_ended(program),
                                                                  "the last start to run or end") == "runs"]
            for _, process in starts:
                if process not in [winner.process for winner in winners]:
                    out, err = process.communicate()
                    expect_equal((process.returncode, err.splitlines()), (0, []),
                                 "the status and the words of a start at a quit")
            for winner in winners:
                quit_copy_that_ran(desk, winner)
        finally:
            stop_starts(starts)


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


def quit_copy_that_ran(desk, program):
    """Ends, by Ctrl+A in its launcher, the one copy of several starts that runs."""
    program.window(LAUNCHER)
    desk.chord(CONTROL, ord("a"))
    expect_equal(program.wait_exit(), 0, "the exit status of the copy that ran")


def stop_starts(starts):
    """Ends whatever of the starts still runs, and reaps them all."""
    for _, process in starts:
        if process.poll() is None:
            process.kill()
        process.communicate()


def simultaneous_starts(desk, binary):
    """Twenty starts at once leave exactly one copy running, with its
    launcher; each of the others ends, having had the running copy's window
    brought forward (status 0, nothing said), within the time that a start
    waits for its request to be read: the copy that runs reads the requests
    that came while Qt started once its event loop runs."""
    starts = [second_start(desk, binary) for _ in range(20)]
    ended = end_times(starts, len(starts) - 1, 2 * UNREAD_LIMIT)
    running = [process for index, (_, process) in enumerate(starts) if index not in ended]
    try:
        expect_equal(len(running), 1, "the copies running of twenty started at once")
        for index, moment in ended.items():
            started, process = starts[index]
            out, err = process.communicate()
            expect(moment - started < UNREAD_LIMIT, "a start beside the others took %.2f s to end" % (moment - started))
            expect_equal((process.returncode, err.splitlines()), (0, []),
                         "the status and the words of a start beside the others")
        quit_copy_that_ran(desk, Program(desk, running[0]))
    finally:
        stop_starts(starts)


def unreachable_copy(desk, binary):
    """Where the socket cannot be made (its path too long for one), the first
    copy says so once and runs; a later start says that it could not reach
    it, ends with status 1 within two seconds and opens no window. So does a
    start where another program of the user holds the lock, once it has
    tried the lock again for five seconds."""
    runtime = os.path.join(desk.root, "r" * (110 - len(desk.root)))
    os.mkdir(runtime, 0o700)
    socket_path = os.path.join(runtime, "zeplo.socket")
    first = desk.start_program(binary, XDG_RUNTIME_DIR=runtime)
    first.window(LAUNCHER)
    said = [line for line in desk.log_text().splitlines() if line.startswith("zeplo")]
    too_long = c_library_words(desk, errno.ENAMETOOLONG)
    expect_equal(said, [LATER_STARTS_CANNOT_REACH % ("%s: %s" % (socket_path, too_long))],
                 "what the first copy says when it cannot make its socket")
    before = windows_snapshot(first)
    watcher = desk.watch_windows()
    watcher.mark()
    expect_unreached(desk, binary, watcher, 1, socket_path + ": " + too_long, "a second start",
                     XDG_RUNTIME_DIR=runtime)
    expect_equal(windows_snapshot(first), before, "the first copy's windows")

    runtime = desk.env["XDG_RUNTIME_DIR"]
    with open(os.path.join(runtime, "zeplo.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        expect_unreached(desk, binary, watcher, 1, os.path.join(runtime, "zeplo.socket") + ": " +
                         c_library_words(desk, errno.ENOENT), "a start beside another program's lock",
                         UNREAD_LIMIT)


def box_pixels(session, window, name):
    """What the screen shows of a box, read as the desktop draws it."""
    return session.desk.pixels(*session.desk.screen_extents(window.box(name)))


def start_shown(long, short, empty):
    """Whether a box drawn holding a long text shows that text's beginning:
    inside its frame, the columns where the same box holding only the text's
    first characters (`short`) draws them are drawn alike. From two columns
    after the first (a caret may stand beside a selection) to one before the
    last (the next character may begin right beside it); the two may stand a
    row apart, as a line that takes some of its characters from another face
    lies a row higher or lower. None, or what differs."""
    height, width = len(short), len(short[0])
    ink = [x for x in range(3, width - 3) if any(short[y][x] != empty[y][x] for y in range(3, height - 3))]
    if len(ink) < 2 or ink[-1] - ink[0] < 4:
        return "the text's first characters draw nothing"
    differences = []
    for shift in (0, -1, 1):
        differences.append(next(
            ("column %d, row %d: %s where the text's first characters draw %s" % (x, y, long[y + shift][x], short[y][x])
             for x in range(ink[0] + 2, ink[-1]) for y in range(4, height - 4)
             if long[y + shift][x] != short[y][x]), None))
        if differences[-1] is None:
            return None
    return differences[0]


def expect_start_shown(long, short, empty, what):
    difference = start_shown(long, short, empty)
    expect(difference is None, "%s does not show its first characters: %s" % (what, difference))


def results_from_start(desk, binary):
    """A result longer than its box shows its first characters, as the same
    box shows a short one that begins alike, and so it does once a copy has
    selected it: a loss its minus (the net profit), a total its first digits
    (the counters), today's date its era. What the screen shows is read,
    not what the box holds."""
    session = Session(desk, binary)
    window = session.open_tool("Form9")
    net, amounts = "純利益", ["売上高(収益1)", "売上原価(費用1)"]
    empty = box_pixels(session, window, net)
    drawn = {}
    for amount, expected in (("13", "-12"), ("12345298903", "-12345298902")):
        window.click("クリア")
        window.wait_text(net, "", " after クリア")
        window.type_into(amounts[0], "1")
        window.type_into(amounts[1], amount)
        window.click("金額")
        window.wait_text(net, expected, " after 金額")
        window.wait_focus(amounts[0], " after 金額")
        shown = box_pixels(session, window, net)
        window.copy(net, "純利益をコピーしました")
        drawn[expected] = shown, box_pixels(session, window, net)
    expect_start_shown(drawn["-12345298902"][0], drawn["-12"][0], empty, "the net loss -12345298902")
    expect_start_shown(drawn["-12345298902"][1], drawn["-12"][1], empty, "the net loss selected by コピー")

    session.back(window)
    window = session.open_tool("Form4")
    total_box, total_button = "合計", window.control("合計", atspi().ROLE_PUSH_BUTTON)
    empty = box_pixels(session, window, total_box)
    drawn = {}
    for count in ("12", "12345678"):
        window.type_into("カウンター①", count)
        session.desk.click(total_button)
        window.wait_text(total_box, count, " after 合計")
        drawn[count] = box_pixels(session, window, total_box)
    expect_start_shown(drawn["12345678"], drawn["12"], empty, "the total 12345678")

    session.back(window)
    window = session.open_tool("Form2")
    date = "今日の日付"
    empty = box_pixels(session, window, date)
    window.click("今日？")
    today = wait_for(lambda: window.text(date), "today's date after 今日？")
    long = box_pixels(session, window, date)
    # The same box holding the date's first characters, typed by the user,
    # and left as a result box is, without the focus.
    window.type_into(date, today[:3])
    desk.key(KEY_TAB)
    wait_for(lambda: window.focus() != date, "the focus to leave %r" % date)
    expect_start_shown(long, box_pixels(session, window, date), empty, "today's date %r" % today)


def walk_by_keys(window, orca):
    """Tabs once round the window, and once back, hearing Orca say each
    control's name and role as the focus reaches it."""
    first = control = focused(window.accessible)
    while True:
        control = moved_focus(window, control, 0)
        orca.wait_control(screen_reader.spoken_name(control), screen_reader.spoken_role(control))
        if control == first:
            break
    control = moved_focus(window, control, SHIFT)
    orca.wait_control(screen_reader.spoken_name(control), screen_reader.spoken_role(control))


def moved_focus(window, before, modifiers):
    """Presses Tab (with the modifiers) and returns the control that the focus moves to."""
    window.desktop.key(KEY_TAB, modifiers)

    def moved():
        now = focused(window.accessible)
        return now if now not in (None, before) else None
    return wait_for(moved, "the focus to leave %r" % getattr(before, "name", None))


def tab_to(window, name):
    """Tabs until the control of that name has the focus."""
    for _ in range(30):
        control = focused(window.accessible)
        if control is not None and screen_reader.spoken_name(control) == name:
            return
        moved_focus(window, control, 0)
    raise Failure("Tab never reaches %r in %s" % (name, window.caption))


# What a blind user does in a window by keyboard, and what Orca says then:
# ("tab", control), ("type", text), ("key", keysym), ("say", words) or
# ("match", pattern) where the clock decides the words.
SPOKEN_ACTIONS = {
    "Form1": [("tab", "開始日"), ("type", "2008/10/28"), ("tab", "終了日"), ("type", "2008/11/28"),
              ("tab", "結　果"), ("key", KEY_SPACE), ("say", "結果 {dialog} この間の日数は、31日です"),
              ("key", KEY_RETURN), ("say", "日数計算 {frame}")],
    "Form2": [("tab", "今日？"), ("key", KEY_SPACE), ("say", "何時？ {push button}"),
              ("match", r"今日の日付 令和\d+年\d+月\d+日 \(.曜日\)"), ("key", KEY_SPACE),
              ("match", r"現在の時刻 [AP]M \d\d時\d\d分\d\d秒"), ("tab", "コピー1"), ("key", KEY_SPACE),
              ("say", "メッセージ {dialog} 日付をコピーしました"), ("key", KEY_RETURN)],
    "Form4": [("tab", "①"), ("key", KEY_SPACE), ("say", "カウンター① 1"), ("key", KEY_SPACE),
              ("say", "カウンター① 2")],
    "Form6": [("tab", "金額"), ("type", "123"), ("tab", "端数処理"), ("key", KEY_DOWN),
              ("say", "税額 6、税込 129、税抜 116"), ("tab", "金額"), ("type", "x"), ("tab", "端数処理"),
              ("key", KEY_DOWN), ("say", "{alert} メッセージ"), ("say", "正しいデータを入力して下さい"),
              ("key", KEY_RETURN)],
}


def spoken_actions(window, orca, steps):
    for step, value in steps:
        if step == "tab":
            tab_to(window, value)
        elif step == "type":
            window.desktop.type_text(value)
        elif step == "key":
            window.desktop.key(value)
        elif step == "say":
            orca.wait(value.format(**{role: orca.role(role) for role in ("dialog", "alert", "frame", "push button")}))
        else:
            phrase = orca.wait(value.split(" ")[0])
            expect(re.search(value, phrase), "Orca said %r, expected %r" % (phrase, value))


def orca_launcher(desk, binary):
    """The launcher as a blind user meets it with Orca: the window and its
    first button, every button by Tab, the menu by Alt, the About message
    as a dialog with its text."""
    session = Session(desk, binary)
    window = session.launcher()
    orca = screen_reader.Orca(desk)
    orca.wait("%s %s" % (LAUNCHER, orca.role("frame")))
    orca.wait_control(session.tools[0]["buttonCaption"], "push button")
    walk_by_keys(window, orca)
    desk.key(KEY_ALT)
    orca.wait("ファイル")
    desk.key(KEY_DOWN)
    orca.wait("終了")
    desk.key(KEY_DOWN)
    orca.wait("ヘルプ")
    desk.key(KEY_RETURN)
    phrase = orca.wait("バージョン情報 " + orca.role("dialog"))
    expect("ZEPLO" in phrase and "Ver3.00" in phrase, "the About message was spoken as %r" % phrase)
    desk.key(KEY_RETURN)
    orca.wait("%s %s" % (LAUNCHER, orca.role("frame")))


def orca_tools(desk, binary):
    """Every tool window by keyboard with Orca: opened from the launcher by
    Tab and Space, its window and every control spoken by name and role
    round its tab order, the results and messages of its actions spoken."""
    session = Session(desk, binary)
    session.launcher()
    orca = screen_reader.Orca(desk)
    for index, tool in enumerate(session.tools):
        launcher = session.launcher()
        launcher.wait_focus(session.tools[0]["buttonCaption"])
        for _ in range(index):
            desk.key(KEY_TAB)
        launcher.wait_focus(tool["buttonCaption"])
        desk.key(KEY_SPACE)
        window = session.frame(tool["caption"])
        orca.wait("%s %s" % (tool["caption"], orca.role("frame")))
        walk_by_keys(window, orca)
        spoken_actions(window, orca, SPOKEN_ACTIONS.get(tool["window"], []))
        tab_to(window, "戻る")
        desk.key(KEY_SPACE)
        orca.wait("%s %s" % (LAUNCHER, orca.role("frame")))


FLOWS = {
    "launcher": launcher,
    "orca_launcher": orca_launcher,
    "orca_tools": orca_tools,
    "single_instance": single_instance,
    "second_copy": second_copy,
    "activation_token": activation_token,
    "second_copy_with_token": second_copy_with_token,
    "about": about_message,
    "close_tool": close_tool_window,
    "ctrl_a": end_with_ctrl_a,
    "japanese_fonts": japanese_fonts,
    "context_menu": context_menu,
    "lock_unavailable": lock_unavailable,
    "quiet_start": quiet_start,
    "request_flood": request_flood,
    "stopped_copy": stopped_copy,
    "slow_start": slow_start,
    "start_at_quit": start_at_quit,
    "starts_beside_flood": starts_beside_flood,
    "window_icons": window_icons,
    "simultaneous_starts": simultaneous_starts,
    "unreachable_copy": unreachable_copy,
    "results_from_start": results_from_start,
}
# The desktops the flows run on, by the name --desktop gives.
DESKTOPS = {
    "openbox": Desktop,
    "weston": wayland.WestonDesktop,
    "gnome-x11": gnome.MutterX11Desktop,
    "gnome-wayland": gnome.MutterWaylandDesktop,
    "kde-x11": kde.KWinX11Desktop,
    "kde-wayland": kde.KWinWaylandDesktop,
}
TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools")
TOOL_FLOWS = sorted(name[:-3] for name in os.listdir(TOOLS) if name.endswith(".py"))


def main(argv):
    names = list(FLOWS) + TOOL_FLOWS
    kind = Desktop
    if argv[1:2] == ["--desktop"] and len(argv) > 2 and argv[2] in DESKTOPS:
        kind = DESKTOPS[argv[2]]
        argv = argv[:1] + argv[3:]
    if len(argv) != 3 or argv[1] not in names:
        sys.exit("usage: flows.py [--desktop {%s}] {%s} ZEPLO_BINARY" % (",".join(DESKTOPS), ",".join(names)))
    if argv[1] in kind.CANNOT:
        skip("%s cannot run on this desktop: %s" % (argv[1], kind.CANNOT[argv[1]]))
    require_desktop(kind)
    binary = os.path.abspath(argv[2])
    with kind() as desk:
        try:
            if argv[1] in FLOWS:
                FLOWS[argv[1]](desk, binary)
            else:
                sys.path.insert(0, TOOLS)
                importlib.import_module(argv[1]).flow(Session(desk, binary))
        except Exception as failure:  # the accessibility library raises its own errors too
            print(desk.log_text(), file=sys.stderr)
            print(desk.describe(), file=sys.stderr)
            sys.exit("FAIL: %s: %s: %s" % (argv[1], type(failure).__name__, failure))
    print("PASS: " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
