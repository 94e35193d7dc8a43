#!/usr/bin/python3
"""End-to-end flows of ZEPLO on a real X display, driven as a person or a
screen reader drives it: controls found by role and accessible name and
pressed through their accessible actions, keys typed through the X server,
message boxes and results read from the accessibility tree, the clipboard
read by another program.

Usage: flows.py FLOW ZEPLO_BINARY
FLOW is one of the names in FLOWS, or a tool window's flow: tools/FLOW.py,
whose flow(session) is handed a running program.
"""

import importlib
import os
import signal
import sys
import time

import desktop
from desktop import (ALT, CONTROL, KEY_F4, LAUNCHER, Desktop, Failure, Session, expect, expect_equal, extents, find,
                     focused, text_of, wait_for)

LAUNCHER_BUTTONS = ["日数計算", "今日？何時？", "counter", "年齢計算", "何曜日", "消費税の額", "和暦変換",
                    "簡易損益計算書", "星座対照表"]


def button(window, caption):
    return find(window, desktop.atspi().ROLE_PUSH_BUTTON, caption)


def text_box(window, name):
    return find(window, desktop.atspi().ROLE_TEXT, name)


def open_tool(desk, program, launcher, caption, window_caption=None):
    desk.press(button(launcher, caption))
    return program.window(window_caption or caption)


def type_into(desk, box, text):
    desk.focus(box)
    wait_for(lambda: focused(box.parent) == box, "the focus in " + repr(box.name))
    desk.type_text(text)
    try:
        wait_for(lambda: text_of(box) == text, "%r in %r" % (text, box.name))
    except Failure as failure:
        raise Failure("%s; it holds %r" % (failure, text_of(box)))


def launcher_appears(desk, binary):
    program = desk.start_program(binary)
    launcher = program.window(LAUNCHER)
    for caption in LAUNCHER_BUTTONS:
        button(launcher, caption)
    expect_equal(focused(launcher).name, "日数計算", "the focused button")
    # The frame is centred on the screen, so the inside of the window sits
    # below the centre by half of what the title bar adds over the bottom edge.
    x, y, width, height = extents(launcher)
    off_x, off_y = x + width / 2 - desktop.SCREEN[0] / 2, y + height / 2 - desktop.SCREEN[1] / 2
    expect(abs(off_x) <= 2 and -2 <= off_y <= 12,
           "the launcher at %s is not centred on the screen" % ((x, y, width, height),))
    menu = find(launcher, desktop.atspi().ROLE_MENU_ITEM, "ファイル")
    for item in ("終了", "ヘルプ"):
        find(menu, desktop.atspi().ROLE_MENU_ITEM, item)
    # The title label scrolls by one character each second.
    title = find(launcher, desktop.atspi().ROLE_LABEL, " ZEPLO")
    wait_for(lambda: title.name == "ZEPLO ", "the title to scroll")


def end_with_ctrl_a(desk, binary):
    program = desk.start_program(binary)
    program.window(LAUNCHER)
    desk.chord(CONTROL, ord("a"))
    expect_equal(program.wait_exit(), 0, "the exit status after Ctrl+A")


def close_tool_window(desk, binary):
    program = desk.start_program(binary)
    launcher = program.window(LAUNCHER)
    tool = open_tool(desk, program, launcher, "星座対照表")
    wait_for(lambda: tool.getState().contains(desktop.atspi().STATE_ACTIVE), "the tool window to be active")
    desk.chord(ALT, KEY_F4)  # the window manager's close, as the title-bar button
    expect_equal(program.wait_exit(), 0, "the exit status after closing a tool window")


def about_message(desk, binary):
    program = desk.start_program(binary)
    launcher = program.window(LAUNCHER)
    desk.chord(CONTROL, ord("b"))
    box, text = program.message("バージョン情報")
    lines = text.split("\n")
    expect_equal(len(lines), 6, "the number of lines of the About message %r" % text)
    expect_equal(lines[0], "\u3000" + " " * 10 + "ZEPLO", "line 1")
    expect_equal(lines[1], "", "line 2")
    expect_equal(lines[2], " " * 11 + "Ver3.00", "line 3")
    expect(lines[3].strip(), "line 4, the rights notice, is empty")
    expect_equal(lines[4], "", "line 5")
    expect(lines[5].strip(), "line 6, the credit line, is empty")
    program.dismiss(box)
    expect_equal(program.windows(), [launcher], "the windows after the About message")


def windows_snapshot(program):
    return [(w.name, extents(w), getattr(focused(w), "name", None)) for w in program.windows()]


def single_instance(desk, binary):
    first = desk.start_program(binary)
    launcher = first.window(LAUNCHER)
    watcher = desk.watch_root()
    for place in ("launcher", "tool window"):
        if place == "tool window":
            open_tool(desk, first, launcher, "日数計算")
        before = windows_snapshot(first)
        watcher.mark()
        started = time.monotonic()
        second = desk.start_program(binary)
        status = second.wait_exit()
        elapsed = time.monotonic() - started
        events = watcher.mark()
        expect_equal(status, 0, "the exit status of a second copy beside the " + place)
        expect(elapsed < 1.0, "a second copy beside the %s took %.2f s to end" % (place, elapsed))
        expect("MapNotify" not in events, "a second copy beside the %s mapped a window:\n%s" % (place, events))
        expect_equal(windows_snapshot(first), before, "the first copy's windows")
    first.process.send_signal(signal.SIGKILL)
    first.wait_exit()
    third = desk.start_program(binary)
    third.window(LAUNCHER)
    desk.chord(CONTROL, ord("a"))
    expect_equal(third.wait_exit(), 0, "the exit status of the copy started after the first was killed")


FLOWS = {
    "launcher": launcher_appears,
    "single_instance": single_instance,
    "about": about_message,
    "close_tool": close_tool_window,
    "ctrl_a": end_with_ctrl_a,
}
TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools")
TOOL_FLOWS = sorted(name[:-3] for name in os.listdir(TOOLS) if name.endswith(".py"))


def main(argv):
    names = list(FLOWS) + TOOL_FLOWS
    if len(argv) != 3 or argv[1] not in names:
        sys.exit("usage: flows.py {%s} ZEPLO_BINARY" % ",".join(names))
    desktop.require_desktop()
    binary = os.path.abspath(argv[2])
    with Desktop() as desk:
        try:
            if argv[1] in FLOWS:
                FLOWS[argv[1]](desk, binary)
            else:
                sys.path.insert(0, TOOLS)
                importlib.import_module(argv[1]).flow(Session(desk, binary))
        except Exception as failure:  # the accessibility library raises its own errors too
            print(desk.log_text(), file=sys.stderr)
            sys.exit("FAIL: %s: %s: %s" % (argv[1], type(failure).__name__, failure))
    print("PASS: " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
