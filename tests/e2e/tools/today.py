"""The today window as a person uses it, on a real display (see flows.py)."""

import datetime
import re
import time

from common import expect, expect_equal, wait_for
from xtest import CONTROL, KEY_SPACE

DATE, TIME = "今日の日付", "現在の時刻"
TODAY, NOW, COPY_DATE, COPY_TIME = "今日？", "何時？", "コピー1", "コピー2"
WEEKDAYS = "月火水木金土日"  # in the order of time.struct_time.tm_wday
REIWA_START = (2019, 5, 1)

# box, confirmation, how the message is dismissed, button; the boxes hold
# what the buttons or the user wrote there just before
COPIES = [
    (DATE, "日付をコピーしました", "mouse", COPY_DATE),
    (TIME, "時刻をコピーしました", "enter", COPY_TIME),
]
# what the user types over a box before copying it
TYPED = [
    (DATE, "明日 2027/01/01 "),
    (TIME, " AM 00時00分00秒"),
]


def era_date(moment):
    day = (moment.tm_year, moment.tm_mon, moment.tm_mday)
    expect(day >= REIWA_START, "the clock reads %d-%02d-%02d, before the era the flow knows" % day)
    return "令和%d年%d月%d日 (%s曜日)" % (moment.tm_year - 2018, moment.tm_mon, moment.tm_mday,
                                      WEEKDAYS[moment.tm_wday])


def day_of(era_text):
    """The day that the window's date names, from its 令和 year."""
    year, month, day = map(int, re.match(r"令和(\d+)年(\d+)月(\d+)日", era_text).groups())
    return datetime.date(REIWA_START[0] - 1 + year, month, day)


def clock_time(moment):
    hour = moment.tm_hour
    return "%s %02d時%02d分%02d秒 " % ("AM" if hour < 12 else "PM", (hour + 11) % 12 + 1, moment.tm_min,
                                     moment.tm_sec)


def read_clock(window, press, box, write):
    """Presses for a clock value and waits for it in the box; returns it once
    it is what the local clock read at some second of the press."""
    old = window.text(box)
    started = int(time.time())
    press()
    shown = wait_for(lambda: window.text(box) != old and window.text(box), "the %r box to change" % box)
    ended = int(time.time())
    readings = {write(time.localtime(second)) for second in range(started, ended + 1)}
    expect(shown in readings, "the %r box shows %r, expected one of %s" % (box, shown, sorted(readings)))
    return shown


def flow(session):
    window = session.open_tool("Form2")
    window.wait_focus(TODAY, " when the window opens")
    expect_equal((window.text(DATE), window.text(TIME)), ("", ""), "the boxes when the window opens")
    expect_equal(window.tab_order(7), ["戻る", DATE, NOW, TIME, COPY_DATE, COPY_TIME, TODAY], "the tab order")

    read_clock(window, lambda: window.click(TODAY), DATE, era_date)
    window.wait_focus(NOW, " after " + TODAY)
    expect_equal(window.text(TIME), "", "the time after " + TODAY)
    # The date first, then the time box while it is still empty: an empty box
    # is copied too, and empties the clipboard.
    for case in COPIES:
        window.copy(*case)
    shown = read_clock(window, lambda: window.click(NOW), TIME, clock_time)
    window.wait_focus("戻る", " after " + NOW)
    window.copy(*COPIES[1])
    expect_equal(window.text(TIME), shown, "the time, read once, after the copy")

    for (box, typed), case in zip(TYPED, COPIES):
        window.type_into(box, typed)
        window.copy(*case)
    # Each press writes its box afresh, over what the user typed.
    read_clock(window, lambda: window.click(TODAY), DATE, era_date)
    read_clock(window, lambda: window.click(NOW), TIME, clock_time)

    # Opened again, the window starts empty; pressing the focused button again
    # and again gives the date, the time, then the launcher.
    session.back(window)
    window = session.open_tool("Form2")
    window.wait_focus(TODAY, " when the window opens again")
    expect_equal((window.text(DATE), window.text(TIME)), ("", ""), "the boxes when the window opens again")
    read_clock(window, lambda: session.desk.key(KEY_SPACE), DATE, era_date)
    window.wait_focus(NOW, " after Space on " + TODAY)
    read_clock(window, lambda: session.desk.key(KEY_SPACE), TIME, clock_time)
    window.wait_focus("戻る", " after Space on " + NOW)
    session.desk.key(KEY_SPACE)
    session.launcher().wait_focus("日数計算", " back on the launcher")

    # What the window copies is a date to the other tools: pasted with Ctrl+V
    # into the day-count window, with its weekday, it is counted from.
    window = session.open_tool("Form2")
    copied = read_clock(window, lambda: window.click(TODAY), DATE, era_date)
    window.copy(*COPIES[0])
    session.back(window)
    window = session.open_tool("Form1")
    window.wait_focus("開始日", " when the day-count window opens")
    session.desk.chord(CONTROL, ord("v"))
    window.wait_text("開始日", copied, " after Ctrl+V")
    window.type_into("終了日", "2100/01/01")
    window.click("結　果")
    days = (datetime.date(2100, 1, 1) - day_of(copied)).days
    window.message("結果", None, "この間の日数は、%d日です" % days)
