"""The consumption-tax window as a person uses it, on a real display (see flows.py)."""

from accessible import atspi, extents, find, text_of
from common import Unsupported, expect_equal, wait_for
from pages import COMBO_BOX
from xtest import CONTROL, KEY_DOWN, KEY_RETURN, KEY_TAB, KEY_UP

TAX_RESULTS = ("税額", "税込", "税抜")
# amount, how the row is chosen, the row the combo shows then, tax, with tax, without tax
TAX_CHOICES = [
    ("123", ("pick", "切り捨て"), "切り捨て", "6", "129", "116"),
    ("123", ("key", KEY_DOWN), "切り上げ", "7", "130", "117"),
    ("123", ("key", KEY_DOWN), "四捨五入", "6", "129", "117"),
    ("50", ("key", KEY_UP), "切り上げ", "3", "53", "48"),
    ("10", ("wheel", 1), "切り捨て", "0", "10", "9"),
    ("-123", ("wheel", -1), "切り上げ", "-6", "-129", "-116"),
    ("100", ("pick", "四捨五入"), "四捨五入", "5", "105", "95"),
    ("1,000", ("pick", "四捨五入"), "四捨五入", "50", "1050", "950"),
]
# What is typed into the combo's field, and the key that leaves it: the field
# keeps the text, and nothing is computed.
TAX_TYPED = [
    ("切", KEY_TAB),
    ("切り上げ", KEY_RETURN),
    ("切り捨て", KEY_TAB),
]


def choose_row(window, combo, how, what):
    desk = window.desktop
    if how == "pick":
        x, y, width, height = desk.screen_extents(combo)
        desk.click_at(x + width - 6, y + height // 2)  # the arrow
        rows = find(combo, desk.atspi.ROLE_LIST)
        wait_for(lambda: rows.getState().contains(desk.atspi.STATE_SHOWING) and extents(rows)[2] > 0,
                 "the list of the combo box to open")
        desk.click(find(rows, desk.atspi.ROLE_LIST_ITEM, what))
    elif how == "key":
        window.wait_focus(COMBO_BOX)
        desk.key(what)
    else:
        desk.wheel(combo, what)


def flow(session):
    window = session.open_tool("Form6")
    combo = window.control("なし", atspi().ROLE_COMBO_BOX)
    field = find(combo, atspi().ROLE_TEXT)
    window.wait_focus("金額", " when the window opens")
    expect_equal(window.tab_order(8), [COMBO_BOX, "税額", "戻る", "税込", "クリア", "税抜", "コピー", "金額"],
                 "the tab order")

    for amount, (how, what), row, *expected in TAX_CHOICES:
        window.type_into("金額", amount)
        if how == "key":
            session.desk.key(KEY_TAB)
        try:
            choose_row(window, combo, how, what)
        except Unsupported as why:
            print("NOT CHECKED on this desktop: choosing %s by %s: %s" % (row, how, why))
            continue
        case = " after choosing %s by %s for %s" % (row, how, amount)
        for box, value in zip(TAX_RESULTS, expected):
            window.wait_text(box, value, case)
        expect_equal(text_of(field), row, "the combo's field" + case)

    shown = [window.text(box) for box in TAX_RESULTS]
    window.type_into("金額", "200")
    for typed, leave in TAX_TYPED:
        session.desk.click(field)
        window.wait_focus(COMBO_BOX)
        session.desk.chord(CONTROL, ord("a"))
        window.type_here(field, typed)
        session.desk.key(leave)
        # Keys are handled in order: once a Tab has moved the focus on, the
        # key before it has been handled too.
        if leave != KEY_TAB:
            session.desk.key(KEY_TAB)
        window.wait_focus("税額")
        expect_equal(text_of(field), typed, "the combo's field after typing %r" % typed)
        expect_equal([window.text(box) for box in TAX_RESULTS], shown, "the results after typing %r" % typed)

    window.copy("税額", "税額をコピーしました")

    window.click("クリア")
    window.wait_focus("金額", " after クリア")
    expect_equal([window.text(box) for box in ("金額",) + TAX_RESULTS], ["", "", "", ""], "the boxes after クリア")
    expect_equal(text_of(field), TAX_TYPED[-1][0], "the combo's field after クリア")

