#!/usr/bin/python3
"""End-to-end flows of ZEPLO on a real X display, driven as a person or a
screen reader drives it: controls found by role and accessible name and
pressed through their accessible actions, keys typed through the X server,
message boxes and results read from the accessibility tree, the clipboard
read by another program.

The flows of the program's windows are here, each tool window's in
tools/<its window's file>.py, those of its start in starts.py, of second
starts that cannot reach the running copy in unreached.py, of what other
programs give in pasting.py, and of the input methods in input_method.py.
FLOWS lists them all, each with the desktops it runs on and what CTest is
told of it; DESKTOPS (desktop.desktops()) lists the desktops.

Usage: flows.py [--desktop NAME] FLOW ZEPLO_BINARY
       flows.py --list
The first runs the flow FLOW of FLOWS on a desktop of its own: NAME is one
of DESKTOPS, openbox on X11 (the default), weston, or GNOME's and KDE's
compositors on X11 and Wayland (gnome.py, kde.py); on the Wayland ones the
program runs on Qt's Wayland platform. The second lists the tests that
CTest runs, for tests/e2e/CMakeLists.txt.
"""

import contextlib
import os
import re
import sys
import time
import typing

import input_method
import pasting
import screen_reader
import starts
import tools.age
import tools.consumption_tax
import tools.day_count
import tools.day_of_week
import tools.era_conversion
import tools.profit_and_loss
import tools.tally_counter
import tools.today
import tools.zodiac_table
import unreached
from accessible import atspi, find, focused, showing
from common import Failure, expect, expect_equal, skip, wait_for
from desktop import desktops, require_desktop
from pages import DESKTOP_ENTRY, LAUNCHER, Session
from xtest import CONTROL, KEY_ALT, KEY_DOWN, KEY_ESCAPE, KEY_RETURN, KEY_SPACE, KEY_TAB, SHIFT

ABOUT_LINES = ["\u3000" + " " * 10 + "ZEPLO", "", " " * 11 + "Ver3.00", None, "", None]  # None: any text
MENU_ITEMS = [("終了", "Ctrl+A"), ("ヘルプ", "Ctrl+B")]
TITLE = " ZEPLO"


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
        orca.wait_caught_up()
        control = moved_focus(window, control, 0)
        orca.wait_control(screen_reader.spoken_name(control), screen_reader.spoken_role(control))
        if control == first:
            break
    orca.wait_caught_up()
    control = moved_focus(window, control, SHIFT)
    orca.wait_control(screen_reader.spoken_name(control), screen_reader.spoken_role(control))


def moved_focus(window, before, modifiers):
    """Presses Tab (with the modifiers) and returns the control that the focus moves to."""
    window.desktop.key(KEY_TAB, modifiers)

    def moved():
        now = focused(window.accessible)
        return now if now not in (None, before) else None
    return wait_for(moved, "the focus to leave %r" % getattr(before, "name", None))


def tab_to(window, name, modifiers=0, orca=None):
    """Tabs (with the modifiers) until the control of that name has the
    focus; with Orca, each Tab once Orca has said where the last one went,
    as a blind user listens before the next key."""
    for _ in range(30):
        control = focused(window.accessible)
        if control is not None and screen_reader.spoken_name(control) == name:
            return
        if orca is not None:
            orca.wait_caught_up()
        control = moved_focus(window, control, modifiers)
        if orca is not None:
            orca.wait_control(screen_reader.spoken_name(control), screen_reader.spoken_role(control))
    raise Failure("Tab never reaches %r in %s" % (name, window.caption))


# What a blind user does in a window by keyboard, and what Orca says then:
# ("tab", control), ("backtab", control), ("type", text), ("key", keysym), ("say", words) or
# ("match", pattern) where the clock decides the words, ("back", None) for
# the focus back in the window after a message box, and ("walk", None)
# where the walk round the window comes (first, where the steps have none).
SPOKEN_ACTIONS = {
    "Form1": [("tab", "開始日"), ("type", "2008/10/28"), ("tab", "終了日"), ("type", "2008/11/28"),
              ("tab", "結　果"), ("key", KEY_SPACE), ("say", "結果 {dialog} この間の日数は、31日です"),
              ("key", KEY_RETURN), ("back", None), ("tab", "クリア"), ("key", KEY_SPACE),
              ("say", "開始日 {text}")],
    "Form2": [("tab", "今日？"), ("key", KEY_SPACE), ("say", "何時？ {push button}"),
              ("match", r"今日の日付 令和\d+年\d+月\d+日 \(.曜日\)"), ("key", KEY_SPACE),
              ("match", r"現在の時刻 [AP]M \d\d時\d\d分\d\d秒"), ("tab", "コピー1"), ("key", KEY_SPACE),
              ("say", "メッセージ {dialog} 日付をコピーしました"), ("key", KEY_RETURN), ("back", None)],
    "Form4": [("tab", "①"), ("key", KEY_SPACE), ("say", "カウンター① {text}"), ("say", "カウンター① 1"),
              ("tab", "①"), ("key", KEY_SPACE), ("say", "カウンター① {text}"), ("say", "カウンター① 2")],
    # Tab in the box of the birth date runs the calculation, which asks for
    # the display choice until 結果 is pressed once, and keeps the focus.
    "Form7": [("type", "1970/01/01"), ("key", KEY_TAB), ("say", "{alert} メッセージ"),
              ("say", "表示選択のいずれをクリックして下さい"), ("key", KEY_RETURN), ("back", None),
              ("backtab", "結果"),
              ("key", KEY_SPACE), ("match", r"年齢 \d+"), ("walk", None)],
    "Form6": [("tab", "金額"), ("type", "123"), ("tab", "端数処理"), ("key", KEY_DOWN),
              ("say", "税額 6、税込 129、税抜 116"), ("tab", "金額"), ("type", "1e99999"), ("tab", "端数処理"),
              ("key", KEY_DOWN), ("say", "{alert} メッセージ"), ("say", "正しいデータを入力して下さい"),
              ("key", KEY_RETURN), ("back", None), ("say", "金額 {text}")],
}


def spoken_actions(window, orca, steps):
    if ("walk", None) not in steps:
        steps = [("walk", None)] + steps
    for step, value in steps:
        if step == "walk":
            walk_by_keys(window, orca)
        elif step == "back":
            # Orca 48 says the window's title on its return from a message
            # box only now and then; the focus back in it is what counts.
            wait_for(lambda: focused(window.accessible) is not None, "the focus back in %s" % window.caption)
        elif step == "tab":
            tab_to(window, value, orca=orca)
        elif step == "backtab":
            tab_to(window, value, SHIFT, orca)
        elif step == "type":
            box = screen_reader.spoken_name(focused(window.accessible))
            since = orca.mark()
            window.desktop.type_text(value)
            orca.wait_caret(box, len(value), since)
        elif step == "key":
            orca.wait_caught_up()
            window.desktop.key(value)
        elif step == "say":
            words = {role: orca.role(role) for role in ("dialog", "alert", "frame", "push button", "text")}
            # A role that Orca says in no words leaves no blank behind.
            orca.wait(value.format(window=window.caption, **words).strip(" "))
        else:
            orca.wait(re.compile(value))


def orca_launcher(desk, binary):
    """The launcher as a blind user meets it with Orca: the window and its
    first button, every button by Tab, the menu by Alt, the About message
    as a dialog with its text; each phrase as Orca said it and as
    speech-dispatcher received it."""
    # Orca runs first, as a blind user's does when a program starts.
    orca = screen_reader.Orca(desk)
    session = Session(desk, binary)
    window = session.launcher()
    orca.wait_control(LAUNCHER, "frame")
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
    orca.wait_control(LAUNCHER, "frame")
    # Nothing Orca said is lost on its way to speech-dispatcher.
    orca.wait_caught_up()


def orca_tools(desk, binary):
    """Every tool window by keyboard with Orca: opened from the launcher by
    Tab and Space, its window and every control spoken by name and role
    round its tab order, the results and messages of its actions spoken,
    as Orca said them and as speech-dispatcher received them."""
    orca = screen_reader.Orca(desk)
    session = Session(desk, binary)
    session.launcher()
    orca.wait_control(LAUNCHER, "frame")
    for tool in session.tools:
        # As a blind user does, each key once the last one's words are heard.
        launcher = session.launcher()
        orca.wait_control(session.tools[0]["buttonCaption"], "push button")
        tab_to(launcher, tool["buttonCaption"], orca=orca)
        desk.key(KEY_SPACE)
        window = session.frame(tool["caption"])
        orca.wait_control(tool["caption"], "frame")
        spoken_actions(window, orca, SPOKEN_ACTIONS.get(tool["window"], []))
        tab_to(window, "戻る", orca=orca)
        desk.key(KEY_SPACE)
        orca.wait_control(LAUNCHER, "frame")
    orca.wait_caught_up()


class Flow(typing.NamedTuple):
    """A flow of the registry, and what CTest is told of it."""

    # run(desk, binary): the flow, on a desktop of its own, started.
    run: typing.Callable
    # The desktops it runs on under CTest, by their names in DESKTOPS.
    desktops: tuple
    # Whether it runs alone (RUN_SERIAL): it times how soon a second copy
    # ends or the program answers, which other flows' load would stretch.
    serial: bool = False
    # Its labels besides e2e and its desktop's.
    labels: tuple = ()
    # The desktops that cannot run it, and why: there it is skipped, run by
    # hand too.
    cannot: dict = {}
    # before(binary): what is done before the desktop starts and undone
    # after it has ended, a context that gives the binary to run.
    before: typing.Callable = contextlib.nullcontext


DESKTOPS = desktops()
EVERYWHERE = tuple(DESKTOPS)
OPENBOX = ("openbox",)
# The launcher, a tool window with a copy and the second start meet the
# window manager or compositor (placing, focus, activation, the clipboard,
# the window's identity), so they run everywhere; the program's windows
# otherwise run on openbox, weston and GNOME's Wayland, Debian's default.
WINDOWS = ("openbox", "weston", "gnome-wayland")
GNOME_AND_KDE = ("gnome-wayland", "gnome-x11", "kde-x11", "kde-wayland")
WAYLAND = tuple(name for name, kind in DESKTOPS.items() if kind.CLIENT_PROTOCOL == "wayland")
# Why a desktop cannot run a flow. A second start ends before Qt starts, on
# any platform, so the flows of second starts watch the X server's windows
# to see that it maps none.
X11_WINDOWS = "it watches the X server's windows"
MINIMISED = "it minimises with openbox's Alt+F9"
WESTON_HIDES_WINDOWS = "weston shows no client another's windows"


def tool_flow(module, desktops=WINDOWS):
    """A tool window's flow, tools/<name>.py, whose flow(session) is handed
    the program, started."""
    return Flow(lambda desk, binary: module.flow(Session(desk, binary)), desktops)


def input_method_flow(method):
    """Dates typed through mozc in an input method (input_method.py), as the
    flow's own user when run as root."""
    return Flow(input_method.typed_through(method), OPENBOX,
                before=lambda binary: input_method.as_flow_user(method, binary))


FLOWS = {
    "launcher": Flow(launcher, EVERYWHERE),
    "about": Flow(about_message, WINDOWS),
    "close_tool": Flow(close_tool_window, WINDOWS),
    "ctrl_a": Flow(end_with_ctrl_a, EVERYWHERE),
    "context_menu": Flow(context_menu, WINDOWS),
    "results_from_start": Flow(results_from_start, WINDOWS),
    "age": tool_flow(tools.age),
    "consumption_tax": tool_flow(tools.consumption_tax),
    "day_count": tool_flow(tools.day_count),
    "day_of_week": tool_flow(tools.day_of_week),
    "era_conversion": tool_flow(tools.era_conversion),
    "profit_and_loss": tool_flow(tools.profit_and_loss),
    "tally_counter": tool_flow(tools.tally_counter),
    "today": tool_flow(tools.today),
    "zodiac_table": tool_flow(tools.zodiac_table, EVERYWHERE),
    # The program's start (starts.py). single_instance holds second_copy,
    # and more, on openbox.
    "japanese_fonts": Flow(starts.japanese_fonts, WINDOWS),
    "lock_unavailable": Flow(starts.lock_unavailable, WINDOWS),
    "quiet_start": Flow(starts.quiet_start, WINDOWS),
    "runtime_directory": Flow(starts.runtime_directory, WINDOWS),
    "display_lost": Flow(starts.display_lost, WINDOWS),
    "single_instance": Flow(starts.single_instance, OPENBOX, serial=True, cannot=dict(
        dict.fromkeys(GNOME_AND_KDE, MINIMISED),
        weston=WESTON_HIDES_WINDOWS + " and lets none come forward")),
    "second_copy": Flow(starts.second_copy, GNOME_AND_KDE, serial=True, cannot={"weston": WESTON_HIDES_WINDOWS}),
    "activation_token": Flow(starts.activation_token, GNOME_AND_KDE,
                             cannot={"weston": "weston 10 has no xdg-activation"}),
    "second_copy_with_token": Flow(starts.second_copy_with_token, OPENBOX + GNOME_AND_KDE),
    "window_icons": Flow(starts.window_icons, OPENBOX),
    # Second starts that cannot reach the running copy, or that race for
    # the lock (unreached.py); on mutter's Wayland, whose log shows when it
    # has handed the end on, the starts at a quit too.
    "request_flood": Flow(unreached.request_flood, WINDOWS, serial=True),
    "stopped_copy": Flow(unreached.stopped_copy, OPENBOX, serial=True, cannot=dict.fromkeys(WAYLAND, X11_WINDOWS)),
    "unreachable_copy": Flow(unreached.unreachable_copy, OPENBOX, serial=True,
                             cannot=dict.fromkeys(WAYLAND, X11_WINDOWS)),
    "simultaneous_starts": Flow(unreached.simultaneous_starts, OPENBOX, serial=True, cannot=dict.fromkeys(
        WAYLAND, "its copies start on X11 alike, whichever of them runs")),
    "slow_start": Flow(unreached.slow_start, OPENBOX, serial=True),
    "start_at_quit": Flow(unreached.start_at_quit, OPENBOX + ("gnome-wayland",), serial=True),
    "starts_beside_flood": Flow(unreached.starts_beside_flood, OPENBOX, serial=True),
    # What other programs give (pasting.py).
    "pasted_values": Flow(pasting.pasted_values, WINDOWS),
    "primary_selection": Flow(pasting.primary_selection, OPENBOX, cannot=dict.fromkeys(
        WAYLAND, "another program's primary selection is offered on X11")),
    "dropped_text": Flow(pasting.dropped_text, OPENBOX, cannot=dict.fromkeys(
        WAYLAND, "the text is dragged from another program's X11 window")),
    # With Orca: the launcher and every tool by keyboard, as spoken.
    "orca_launcher": Flow(orca_launcher, OPENBOX, labels=("screen_reader",)),
    "orca_tools": Flow(orca_tools, OPENBOX, labels=("screen_reader",)),
    "input_method_fcitx5": input_method_flow(input_method.Fcitx5),
    "input_method_ibus": input_method_flow(input_method.IBus),
}


def tests():
    """The tests that CTest runs, desktop by desktop: for each flow on each
    of its desktops, the test's name, the desktop, the flow, its labels, the
    processors it counts and whether it runs alone."""
    for desktop, kind in DESKTOPS.items():
        for name, flow in FLOWS.items():
            if desktop in flow.desktops:
                yield (kind.TEST_PREFIX + name, desktop, name, ("e2e",) + kind.LABELS + flow.labels, kind.PROCESSORS,
                       flow.serial)


def main(argv):
    if argv[1:] == ["--list"]:
        # One line a test, for tests/e2e/CMakeLists.txt: its fields apart by
        # blanks, its labels by commas.
        for name, desktop, flow, labels, processors, serial in tests():
            print(name, desktop, flow, ",".join(labels), processors, int(serial))
        return
    desktop = "openbox"
    if argv[1:2] == ["--desktop"] and len(argv) > 2 and argv[2] in DESKTOPS:
        desktop = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) != 3 or argv[1] not in FLOWS:
        sys.exit("usage: flows.py [--desktop {%s}] {%s} ZEPLO_BINARY\n       flows.py --list"
                 % (",".join(DESKTOPS), ",".join(FLOWS)))
    name, flow, kind = argv[1], FLOWS[argv[1]], DESKTOPS[desktop]
    if desktop in flow.cannot:
        skip("%s cannot run on %s: %s" % (name, desktop, flow.cannot[desktop]))
    require_desktop(kind)
    with flow.before(os.path.abspath(argv[2])) as binary, kind() as desk:
        try:
            flow.run(desk, binary)
        except Exception as failure:  # the accessibility library raises its own errors too
            print(desk.log_text(), file=sys.stderr)
            print(desk.describe(), file=sys.stderr)
            sys.exit("FAIL: %s: %s: %s" % (name, type(failure).__name__, failure))
    print("PASS: " + name)


if __name__ == "__main__":
    main(sys.argv)
