"""The day-of-week window as a person uses it, on a real display (see flows.py)."""

from common import expect_equal

DATE, WEEKDAY, LOOK_UP = "日付", "曜日", "結果"
OPENING, CLEARED = "\u3000 ? 曜日", " \u3000? 曜日"
WRONG_DATE = "正しいデータを入力して下さい"

# The date as typed, and the sentence it gives, or None and how its warning
# is dismissed for a text that is no date. Every wrong date follows a
# sentence, which it removes; no two lookups in a row give the same sentence,
# so that a new one shows the click handled. The weekdays of the forms of
# dates are tests/tools/date/tst_day_of_week.cpp's and
# tests/conversions/tst_dates.cpp's; here each way of dismissing, and dates
# typed in characters that the keyboard lacks.
LOOKUPS = [
    ("2008/10/28", "この日は、火曜日です", None),
    ("2008/2/30", None, "mouse"),  # no such day
    ("平成20年10月31日", "この日は、金曜日です", None),
    ("   ", None, "enter"),  # blanks are not an empty box
    ("2008年11月1日", "この日は、土曜日です", None),
]


def flow(session):
    window = session.open_tool("Form5")
    window.wait_focus("戻る", " when the window opens")
    expect_equal([window.text(DATE), window.text(WEEKDAY)], ["", OPENING], "the boxes when the window opens")
    expect_equal(window.tab_order(6), ["クリア", LOOK_UP, DATE, WEEKDAY, "コピー", "戻る"], "the tab order")

    window.copy(WEEKDAY, "コピーしました", "mouse")
    window.click(LOOK_UP)
    window.message("メッセージ", "warning", "何かデータを入力して下さい", "enter")
    window.wait_focus(DATE, " after the warning about an empty date")
    expect_equal(window.text(WEEKDAY), OPENING, "the sentence after looking up nothing")

    for date, sentence, dismiss in LOOKUPS:
        window.type_into(DATE, date)
        window.click(LOOK_UP)
        if sentence is None:
            window.message("メッセージ", "warning", WRONG_DATE, dismiss)
            window.wait_text(WEEKDAY, "", " after looking up %r" % date)
            window.wait_focus(WEEKDAY, " after the warning about %r" % date)
        else:
            window.wait_text(WEEKDAY, sentence, " after looking up %r" % date)
            window.wait_focus(LOOK_UP, " after looking up %r" % date)
        expect_equal(window.text(DATE), date, "the date after looking it up")

    window.copy(WEEKDAY, "コピーしました", "enter")
    window.click("クリア")
    window.wait_focus(DATE, " after クリア")
    expect_equal([window.text(DATE), window.text(WEEKDAY)], ["", CLEARED], "the boxes after クリア")

    # After a wrong date, the empty sentence is copied.
    window.type_into(DATE, "2008/13/1")
    window.click(LOOK_UP)
    window.message("メッセージ", "warning", WRONG_DATE, "mouse")
    window.wait_text(WEEKDAY, "", " after a wrong date")
    window.copy(WEEKDAY, "コピーしました", "mouse")
