"""The day-count window as a person uses it, on a real display (see flows.py)."""

from common import expect_equal
from xtest import KEY_TAB


FIRST, SECOND, COUNT = "開始日", "終了日", "結　果"
WARNING = "日付を正しく入力して下さい"

# first date, second date, days shown, how the message is dismissed. The
# count itself is tests/tools/date/tst_day_count.cpp's and
# tests/conversions/tst_dates.cpp's; here each way of dismissing, a time
# typed with Shift held for the colon, and dates typed in characters that
# the keyboard lacks.
DAY_COUNTS = [
    ("2024/02/28", "2024/03/01", 2, "mouse"),
    ("2024/01/01 23:59", "2024/01/02 0:01", 1, "enter"),
    ("2008年10月28日", "２００８/１１/０１", 4, "enter"),
    ("2019-04-30", "令和1年5月1日", 1, "mouse"),
]
# Texts that are not dates; each pair gives one warning, whichever box is
# wrong, and no second message box holds the keys after it.
NOT_DATES = [
    ("", "2024/01/01", "mouse"),
    ("きのう", "2024/01/01", "enter"),
    ("abc", "2024/02/30", "enter"),
]


def enter_dates(window, first, second):
    window.type_into(FIRST, first)
    window.type_into(SECOND, second)


def no_second_message(window, why):
    """A Tab from the result button reaches the second date only once no
    further message box holds the keys."""
    window.desktop.key(KEY_TAB)
    window.wait_focus(SECOND, why)


def check_boxes_kept(window, first, second, why):
    expect_equal((window.text(FIRST), window.text(SECOND)), (first, second), "the dates" + why)


def flow(session):
    window = session.open_tool("Form1")
    window.wait_focus(FIRST, " when the window opens")
    expect_equal((window.text(FIRST), window.text(SECOND)), ("", ""), "the dates when the window opens")
    expect_equal(window.tab_order(5), [COUNT, SECOND, "戻る", "クリア", FIRST], "the tab order")

    for first, second, days, dismiss in DAY_COUNTS:
        why = " after counting from %r to %r" % (first, second)
        enter_dates(window, first, second)
        window.click(COUNT)
        window.message("結果", None, "この間の日数は、%d日です" % days, dismiss)
        window.wait_focus(COUNT, why)
        check_boxes_kept(window, first, second, why)

    for first, second, dismiss in NOT_DATES:
        why = " after counting from %r to %r" % (first, second)
        enter_dates(window, first, second)
        window.click(COUNT)
        window.message("メッセージ", "warning", WARNING, dismiss)
        window.wait_focus(COUNT, why)
        check_boxes_kept(window, first, second, why)
        no_second_message(window, why)

    enter_dates(window, "2024/01/01", "2024/12/31")
    window.click("クリア")
    window.wait_focus(FIRST, " after クリア")
    check_boxes_kept(window, "", "", " after クリア")
    window.click(COUNT)
    window.message("メッセージ", "warning", WARNING, "enter")
    window.wait_focus(COUNT, " after counting cleared boxes")
    no_second_message(window, " after counting cleared boxes")

    # The window keeps nothing: opened again, it starts empty.
    launcher = session.back(window)
    launcher.wait_focus("日数計算", " back on the launcher")
    window = session.open_tool("Form1")
    window.wait_focus(FIRST, " when the window opens again")
    check_boxes_kept(window, "", "", " when the window opens again")
