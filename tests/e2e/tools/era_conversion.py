"""The era-conversion window as a person uses it, on a real display (see flows.py)."""

from common import expect_equal, wait_for
from xtest import KEY_LEFT, KEY_SPACE, KEY_TAB, SHIFT

YEAR, ERA_YEAR, CONVERT = "西暦", "和暦", "和暦変換"
NO_VALUE, INVALID = "何か値を入力して下さい。", "入力した値が不正です。"

# Western year as typed, the era year shown. Each result differs from the one
# before it, so that a change of the box shows the click handled. The eras'
# bounds and the reading of the number are
# tests/tools/date/tst_era_conversion.cpp's and tests/conversions'; here a
# year typed in digits that the keyboard lacks.
ERA_YEARS = [
    ("1868", "明治1年"),
    ("２００８", "平成20年"),  # full-width digits
]
# Text that gives no era, and how its warning is dismissed (which texts give
# none is tst_era_conversion.cpp's).
NO_ERA = [
    ("1867", "mouse"),
    ("2101", "enter"),
]


def converted(window, year):
    """Types the year, converts it and returns the era year once the box shows a new one."""
    before = window.text(ERA_YEAR)
    window.type_into(YEAR, year)
    window.click(CONVERT)
    shown = wait_for(lambda: window.text(ERA_YEAR) != before and window.text(ERA_YEAR),
                     "a new era year for %r; the box holds %r" % (year, before))
    window.wait_focus(CONVERT, " after converting %r" % year)
    return shown


def copy(window, dismiss):
    """Copies the era year. The box has no selection once the click has taken
    the focus from it, and the copy selects nothing either (unlike the other
    windows' copies)."""
    window.copy(ERA_YEAR, "和暦をコピーしました", dismiss, selects=False)


def flow(session):
    window = session.open_tool("Form8")
    window.wait_focus(YEAR, " when the window opens")
    expect_equal([window.text(YEAR), window.text(ERA_YEAR)], ["", "  "], "the boxes when the window opens")
    expect_equal(window.tab_order(6), ["戻る", CONVERT, ERA_YEAR, "クリア", "コピー", YEAR], "the tab order")

    # A fresh window copies the two spaces its result box starts with.
    copy(window, "mouse")
    window.click(CONVERT)
    window.message("メッセージ", "warning", NO_VALUE, "enter")
    window.wait_focus(CONVERT, " after the warning about an empty year")
    expect_equal([window.text(YEAR), window.text(ERA_YEAR)], ["", "  "], "the boxes after converting nothing")

    # Only the number the text begins with counts; a text that gives no era
    # leaves both boxes as they were.
    expect_equal(converted(window, "2008年"), "平成20年", "the era year of 2008年")
    for year, dismiss in NO_ERA:
        window.type_into(YEAR, year)
        window.click(CONVERT)
        window.message("メッセージ", "warning", INVALID, dismiss)
        window.wait_focus(CONVERT, " after the warning about %r" % year)
        expect_equal([window.text(YEAR), window.text(ERA_YEAR)], [year, "平成20年"],
                     "the boxes after converting %r" % year)

    # The result box takes what the user types, and that is what is copied,
    # whole, whatever part of it was selected.
    window.type_into(ERA_YEAR, "昭和元年")
    session.desk.key(KEY_LEFT, SHIFT)
    session.desk.key(KEY_LEFT, SHIFT)
    wait_for(lambda: window.selection(ERA_YEAR) == [(2, 4)], "the last two characters to be selected")
    copy(window, "enter")
    # A conversion replaces the whole of what was typed.
    expect_equal(converted(window, "1926"), "昭和1年", "the era year of 1926 over typed text")

    window.click("クリア")
    window.wait_focus(YEAR, " after クリア")
    expect_equal([window.text(YEAR), window.text(ERA_YEAR)], ["", ""], "the boxes after クリア")
    copy(window, "mouse")
    window.click(CONVERT)
    window.message("メッセージ", "warning", NO_VALUE, "mouse")
    window.wait_focus(CONVERT, " after the warning about an empty year")
    expect_equal(window.text(ERA_YEAR), "", "the era year after converting nothing")

    for year, expected in ERA_YEARS:
        expect_equal(converted(window, year), expected, "the era year of %r" % year)

    # A screen reader can select part of the era year while the focus stays
    # on コピー; pressing コピー then leaves that selection as it was.
    copy(window, "mouse")
    shown = window.text(ERA_YEAR)
    window.box(ERA_YEAR).queryText().setSelection(0, 1, 3)
    wait_for(lambda: window.selection(ERA_YEAR) == [(1, 3)], "a part of the era year to be selected")
    session.desk.key(KEY_SPACE)
    expect_equal(window.message("メッセージ", None, "和暦をコピーしました", "enter", clipboard=True), shown,
                 "the clipboard after コピー pressed with Space")
    # Once the Tab after it has moved the focus on, the window has handled
    # its activation after the message.
    session.desk.key(KEY_TAB)
    window.wait_focus(YEAR, " after Tab from コピー")
    expect_equal(window.selection(ERA_YEAR), [(1, 3)], "a selection made before コピー, after it")
