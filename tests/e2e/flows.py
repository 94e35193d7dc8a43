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
X11 and Wayland (gnome_kde.py); on the Wayland ones the program runs on Qt's
Wayland platform.
"""

import importlib
import os
import signal
import sys
import time

import desktop
import gnome_kde
from desktop import (ALT, CONTROL, KEY_F9, LAUNCHER, Desktop, Session, expect, expect_equal, extents, find,
                     focused, wait_for)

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
    title = find(window.accessible, desktop.atspi().ROLE_LABEL).name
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
        desktop.wait_for(lambda: title.name == TITLE[step:] + TITLE[:step], "the title to scroll")

    # The menu, with the mouse: its items show their shortcuts.
    menu = window.control("ファイル", desk.atspi.ROLE_MENU_ITEM)
    desk.click(menu)
    for caption, shortcut in MENU_ITEMS:
        item = find(menu, desk.atspi.ROLE_MENU_ITEM, caption)
        desktop.wait_for(lambda: desktop._showing(item), "the menu item " + caption)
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


def end_with_ctrl_a(desk, binary):
    session = Session(desk, binary)
    session.launcher()
    desk.chord(CONTROL, ord("a"))
    expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")


def close_tool_window(desk, binary):
    session = Session(desk, binary)
    tool = session.open_tool("Form10")
    desk.close_window(tool.accessible)  # Alt+F4 on X11, the title bar's close button on Wayland
    expect_equal(session.program.wait_exit(), 0, "the exit status after closing a tool window")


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
    desk.atspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b3c")

    def opened():
        GLib.MainContext.default().iteration(False)
        return menus and menus[-1]
    menu = desktop.wait_for(opened, "the context menu to open")
    # Items read "貼り付け(P)" and "すべてを選択\tCtrl+A": the caption alone.
    items = [item.name.split("(")[0].split("\t")[0] for item in desk.atspi.findAllDescendants(
        menu, lambda acc: acc.getRole() == desk.atspi.ROLE_MENU_ITEM)]
    expect_equal(items, CONTEXT_MENU, "the items of the context menu")
    desk.key(desktop.KEY_ESCAPE)
    window.type_into("開始日", "2008/10/28")  # the menu is closed once keys reach the box again


FONTS_MISSING = "zeplo: Japanese fonts are missing; install fonts-ipafont-gothic and fonts-ipafont-mincho"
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
    # The reason is the C library's, in the language of the desktop's locale.
    reason = desk.run(["python3", "-c", "import errno, locale, os; locale.setlocale(locale.LC_ALL, '');"
                       " print(os.strerror(errno.EISDIR))"]).strip()
    expect_equal(said, ["zeplo: not checking for another copy (%s: %s)" % (lock, reason)],
                 "what the program says when it cannot take the lock")
    desk.chord(CONTROL, ord("a"))
    expect_equal(session.program.wait_exit(), 0, "the exit status after Ctrl+A")


def windows_snapshot(program):
    return [(w.name, extents(w), getattr(focused(w), "name", None)) for w in program.windows()]


def second_start(desk, binary):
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
    first = second_start(desk, binary)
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
    expect_equal(desk.window_state(behind.process.pid, behind.title), (False, False),
                 "the first window of the test's own once the second is shown")
    token = front.token(DESKTOP_ENTRY)
    expect(token, "the desktop gave the focused window no activation token")
    expect(behind.activate(token), "the window did not come forward with the token %r" % token)
    wait_for(lambda: desk.window_state(behind.process.pid, behind.title) == (True, True),
             "the window that came forward to be active and on top")


FLOWS = {
    "launcher": launcher,
    "single_instance": single_instance,
    "second_start": second_start,
    "activation_token": activation_token,
    "about": about_message,
    "close_tool": close_tool_window,
    "ctrl_a": end_with_ctrl_a,
    "japanese_fonts": japanese_fonts,
    "context_menu": context_menu,
    "lock_unavailable": lock_unavailable,
}
# The desktops the flows run on, by the name --desktop gives.
DESKTOPS = {
    "openbox": Desktop,
    "weston": desktop.WestonDesktop,
    "gnome-x11": gnome_kde.MutterX11Desktop,
    "gnome-wayland": gnome_kde.MutterWaylandDesktop,
    "kde-x11": gnome_kde.KWinX11Desktop,
    "kde-wayland": gnome_kde.KWinWaylandDesktop,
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
        desktop.skip("%s cannot run on this desktop: %s" % (argv[1], kind.CANNOT[argv[1]]))
    desktop.require_desktop(kind)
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
