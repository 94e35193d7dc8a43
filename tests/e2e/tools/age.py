"""The age window as a person uses it, on a real display (see flows.py).

The window's display-selection flag lives as long as the program, and the flow
starts a fresh program, so the flag is 0 until the first press of "結果"."""

import calendar
import time

from common import Failure, expect_equal, wait_for
from xtest import KEY_TAB

BIRTH, AGE, RESULT, COPY, CLEAR, BACK = "生年月日", "年齢", "結果", "コピー", "クリア", "戻る"
DATE_WARNING = "日付の形式で入力して下さい"
FLAG_WARNING = "表示選択のいずれをクリックして下さい"
COPIED = "結果をコピーしました"

# birth dates that are not dates, and how the date warning is dismissed
NOT_DATES = [("abc", "mouse"), ("", "enter"), ("1990/02/30", "mouse")]
# birth date, the way its age is asked for; the ages of fixed days are
# tests/tools/date/tst_age.cpp's, on a clock of its own, and here those of
# days typed in characters that the keyboard lacks, and of days near the
# desktop's today.
AGES = [
    ("昭和60年6月15日", "tab"),
    ("1999年7月7日", "button"),
    ("today", "tab"),
    ("next month", "button"),
]
# what the age box holds when it is copied (None: the age just computed), what
# the clipboard then holds, how the confirmation is dismissed (the rounding
# to even is tst_age.cpp's)
COPIES = [
    (None, None, "mouse"),
    (" 45 ", "45", "enter"),
    ("-0.5", "0", "mouse"),
    ("-32768", "-32768", "enter"),
]
# age boxes that cannot be copied: they leave the clipboard as it was
NOT_COPIED = [
    ("abc", "正しいデータを入力して下さい", "mouse"),
    ("40000", "正しいデータを入力して下さい", "enter"),
    ("32767.5", "正しいデータを入力して下さい", "mouse"),
    ("", "何かデータを入力して下さい", "enter"),
]


def birth_text(birth, today):
    """The birth dates that depend on the day: born today (age 0), or on the
    first of next month (age -1, in December too)."""
    year, month, _ = today
    if birth == "today":
        return "%d/%02d/%02d" % today
    if birth == "next month":
        return "%d/%02d/01" % ((year, month + 1) if month < 12 else (year + 1, 1))
    return birth


def birth_date(text):
    """Year, month and day of the birth texts the flow types."""
    if text.startswith("昭和"):
        year, rest = text[2:].split("年")
        month, day = rest.rstrip("日").split("月")
        return 1925 + int(year), int(month), int(day)
    return tuple(int(part) for part in text.replace("年", "/").replace("月", "/").rstrip("日").split("/"))


def expected_ages(text, started, ended):
    """The age for each local date seen between started and ended, in whole
    years as everyone counts them: one less while this year's birthday is
    still to come; a 29 February birthday comes on 1 March in a common year."""
    year, month, day = birth_date(text)
    ages = set()
    for second in range(int(started), int(ended) + 1):
        now = time.localtime(second)
        birthday = (3, 1) if (month, day) == (2, 29) and not calendar.isleap(now.tm_year) else (month, day)
        ages.add(str(now.tm_year - year - (1 if (now.tm_mon, now.tm_mday) < birthday else 0)))
    return ages


def compute(window, text, how, typed_here=False):
    """Types the birth date (into the box that has the focus, if typed_here),
    asks for the age, and checks it and the focus."""
    if typed_here:
        window.type_here(window.box(BIRTH), text)
    else:
        window.type_into(BIRTH, text)
    if window.text(AGE) in expected_ages(text, time.time(), time.time() + 1):
        window.type_into(AGE, "")  # so that the new age shows when it comes
        window.click(BIRTH)
        window.wait_focus(BIRTH)
    started = time.time()
    if how == "tab":
        window.desktop.key(KEY_TAB)
        window.wait_focus(BACK, " after a Tab in the birth date %r" % text)
    else:
        window.click(RESULT)
    ages = expected_ages(text, started, time.time())
    try:
        shown = wait_for(lambda: window.text(AGE) in ages and window.text(AGE),
                         "one of %s in %r for the birth date %r" % (sorted(ages), AGE, text))
    except Failure as failure:
        raise Failure("%s; it holds %r" % (failure, window.text(AGE)))
    if how == "button":
        window.wait_focus(RESULT, " after %s for %r" % (RESULT, text))
    expect_equal(window.text(BIRTH), text, "the birth date after its age is shown")
    return shown


def refused_date(window, text, dismiss, why):
    window.message("メッセージ", "warning", DATE_WARNING, dismiss)
    window.wait_focus(BIRTH, why)
    expect_equal(window.text(BIRTH), "", "the birth date" + why)


def flow(session):
    today = time.localtime()[:3]
    window = session.open_tool("Form7")
    window.wait_focus(BIRTH, " when the window opens")
    expect_equal((window.text(BIRTH), window.text(AGE)), ("", ""), "the boxes when the window opens")
    # A Tab in the birth date computes, so the order is walked backwards.
    expect_equal(window.tab_order(6, backwards=True), [COPY, CLEAR, RESULT, AGE, BACK, BIRTH],
                 "the tab order backwards")

    # Before the first "結果" a Tab after a date asks for the button, and the
    # focus moves on.
    window.type_into(BIRTH, "1990/01/15")
    session.desk.key(KEY_TAB)
    window.message("メッセージ", "warning", FLAG_WARNING, "mouse")
    window.wait_focus(BACK, " after a Tab before any " + RESULT)
    expect_equal((window.text(BIRTH), window.text(AGE)), ("1990/01/15", ""), "the boxes after the flag warning")

    # A Tab after a wrong date empties the box and keeps the focus there, for
    # the date to be typed again.
    for text, dismiss in NOT_DATES:
        window.type_into(BIRTH, text)
        session.desk.key(KEY_TAB)
        refused_date(window, text, dismiss, " after a Tab in the wrong date %r" % text)
        expect_equal(window.text(AGE), "", "the age after the wrong date %r" % text)

    # "結果" sets the flag even when the date is refused: the next Tab computes.
    window.type_into(BIRTH, "1990/13/01")
    window.click(RESULT)
    refused_date(window, "1990/13/01", "enter", " after %s with a wrong date" % RESULT)
    shown = compute(window, "1980/01/01", "tab", typed_here=True)

    # A refused date leaves the age shown before.
    window.type_into(BIRTH, "1990/02/30")
    window.click(RESULT)
    refused_date(window, "1990/02/30", "mouse", " after %s with a wrong date" % RESULT)
    expect_equal(window.text(AGE), shown, "the age after a refused date")

    for birth, how in AGES:
        shown = compute(window, birth_text(birth, today), how)

    previous = None
    for typed, copied, dismiss in COPIES:
        if typed is not None:
            window.type_into(AGE, typed)
        window.copy(AGE, COPIED, dismiss, copied=copied or shown)
        previous = copied or shown

    for typed, warning, dismiss in NOT_COPIED:
        window.type_into(AGE, typed)
        window.click(COPY)
        expect_equal(window.message("メッセージ", "warning", warning, dismiss, clipboard=True), previous,
                     "the clipboard after copying %r" % typed)
        window.wait_focus(COPY, " after copying %r" % typed)
        expect_equal(window.text(AGE), typed, "the age box after copying %r" % typed)

    # "クリア" empties both boxes and leaves the flag set.
    window.type_into(AGE, "12")
    window.type_into(BIRTH, "1990/01/15")
    window.click(CLEAR)
    # The focus is on the birth date before the click as after it: the age
    # box emptied is what shows that the click has been handled.
    window.wait_text(AGE, "", " after " + CLEAR)
    window.wait_focus(BIRTH, " after " + CLEAR)
    expect_equal((window.text(BIRTH), window.text(AGE)), ("", ""), "the boxes after " + CLEAR)
    compute(window, "2001/01/01", "tab")

    # Opened again the window starts empty, and the flag is still set.
    session.back(window).wait_focus("日数計算", " back on the launcher")
    window = session.open_tool("Form7")
    window.wait_focus(BIRTH, " when the window opens again")
    expect_equal((window.text(BIRTH), window.text(AGE)), ("", ""), "the boxes when the window opens again")
    window.click(COPY)
    expect_equal(window.message("メッセージ", "warning", "何かデータを入力して下さい", "mouse", clipboard=True),
                 previous, "the clipboard after copying an empty age")
    window.wait_focus(COPY, " after copying an empty age")
    compute(window, "1995/06/30", "tab")

    # In the birth month the birthday decides: before it the age is one less.
    month = today[1]
    for day in (1, calendar.monthrange(1984, month)[1]):
        compute(window, "1984/%02d/%02d" % (month, day), "button")
    compute(window, "1984/02/29", "tab")
