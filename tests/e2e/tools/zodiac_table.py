"""The zodiac table window as a person uses it, on a real display (see flows.py)."""

import accessible
from common import expect_equal
from xtest import CONTROL, KEY_DOWN, KEY_SPACE, KEY_TAB, KEY_UP

# Rows clicked, from no row chosen and from another; every row's sign is
# tests/tools/date/tst_zodiac_table.cpp's.
ZODIAC_ROWS = [
    # row text, sign
    ("3月21日～4月20日", "おひつじ座"),
    ("2月19日～3月20日", "うお座"),
]


def chosen_rows(rows):
    """The texts of the list's selected rows, as a screen reader reads them."""
    items = [rows.getChildAtIndex(index) for index in range(rows.childCount)]
    return [item.name for item in items if item.getState().contains(accessible.atspi().STATE_SELECTED)]


def flow(session):
    window = session.open_tool("Form10")
    ranges, sign = "誕生日の範囲", "星座"
    window.wait_focus(ranges, " when the window opens")
    expect_equal(window.text(sign), "", "the sign before any row is chosen")
    expect_equal(window.tab_order(4), [sign, "戻る", "コピー", ranges], "the tab order")

    rows = window.control(ranges, accessible.atspi().ROLE_LIST)
    for text, expected in ZODIAC_ROWS:
        session.desk.click(accessible.find(rows, accessible.atspi().ROLE_LIST_ITEM, text))
        window.wait_text(sign, expected, " after a click on " + text)
        window.wait_focus(ranges, " after a click on " + text)
    # The arrow keys walk the list from the last row clicked, showing each sign.
    for key, expected in ((KEY_UP, "みずがめ座"), (KEY_UP, "やぎ座"), (KEY_DOWN, "みずがめ座")):
        session.desk.key(key)
        window.wait_text(sign, expected, " after an arrow key")
        window.wait_focus(ranges, " after an arrow key")

    # Ctrl+click and Ctrl+Space on the row chosen last leave it chosen, and its
    # sign as it is: the list is single-selection and never goes back to no row.
    # Each is followed by a step that moves the focus, so that it has been
    # handled by the time the focus has moved.
    chosen, shown = "1月21日～2月18日", "みずがめ座"
    row = accessible.find(rows, accessible.atspi().ROLE_LIST_ITEM, chosen)
    with session.desk.holding(CONTROL):
        session.desk.click(row)
    window.click(sign)
    window.wait_focus(sign, " after a Ctrl+click on the chosen row, then a click on the sign")
    expect_equal((chosen_rows(rows), window.text(sign)), ([chosen], shown), "the rows chosen and the sign after a Ctrl+click")
    session.desk.click(row)
    window.wait_focus(ranges, " after a click on the chosen row")
    session.desk.chord(CONTROL, KEY_SPACE)
    session.desk.key(KEY_TAB)
    window.wait_focus(sign, " after Ctrl+Space on the chosen row, then Tab")
    expect_equal((chosen_rows(rows), window.text(sign)), ([chosen], shown), "the rows chosen and the sign after Ctrl+Space")

    # "コピー" copies what the box holds, the sign shown or a name typed over it.
    for typed, dismiss in ((None, "mouse"), ("Leo ", "enter")):
        if typed is not None:
            window.type_into(sign, typed)
        window.copy(sign, "星座名をコピーしました", dismiss)
