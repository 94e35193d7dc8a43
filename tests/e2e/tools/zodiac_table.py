"""The zodiac table window as a person uses it, on a real display (see flows.py)."""

import desktop
from desktop import KEY_DOWN, KEY_UP, expect_equal

ZODIAC_ROWS = [
    # row text, sign
    ("3月21日～4月20日", "おひつじ座"),
    ("12月22日～1月20日", "やぎ座"),
    ("2月19日～3月20日", "うお座"),
]


def flow(session):
    window = session.open_tool("Form10")
    ranges, sign = "誕生日の範囲", "星座"
    window.wait_focus(ranges, " when the window opens")
    expect_equal(window.text(sign), "", "the sign before any row is chosen")
    expect_equal(window.tab_order(4), [sign, "戻る", "コピー", ranges], "the tab order")

    rows = window.control(ranges, desktop.atspi().ROLE_LIST)
    for text, expected in ZODIAC_ROWS:
        session.desk.click(desktop.find(rows, desktop.atspi().ROLE_LIST_ITEM, text))
        window.wait_text(sign, expected, " after a click on " + text)
        window.wait_focus(ranges, " after a click on " + text)
    # The arrow keys walk the list from the last row clicked, showing each sign.
    for key, expected in ((KEY_UP, "みずがめ座"), (KEY_UP, "やぎ座"), (KEY_DOWN, "みずがめ座")):
        session.desk.key(key)
        window.wait_text(sign, expected, " after an arrow key")
        window.wait_focus(ranges, " after an arrow key")

    # "コピー" copies what the box holds, the sign shown or a name typed over it.
    for typed, dismiss in ((None, "mouse"), ("Leo ", "enter")):
        if typed is not None:
            window.type_into(sign, typed)
        window.copy(sign, "星座名をコピーしました", dismiss)
