"""The tally-counter window as a person uses it, on a real display (see flows.py)."""

import accessible
from common import expect_equal

BUTTONS = ["①", "②", "③", "④", "⑤"]
COUNTERS = ["カウンター" + button for button in BUTTONS]
TOTAL = "合計"  # the total box; its button has the same caption
TOTAL_BUTTON, TOTAL_BOX = "合計 [push button]", "合計 [text]"  # as the focus names them
WRONG_COUNT = "正しいデータを入力して下さい"

# What a counter holds, the button pressed, and what the counter holds then,
# or None when the press is refused with a warning and the text stays: each
# button with its own counter. How a count is read and rounded is
# tests/tools/figures/tst_tally_counter.cpp's.
INCREMENTS = [
    ("2.5", "①", "4"),  # 3.5 goes to the even neighbour
    ("1.5", "③", "2"),  # so does 2.5
    ("-3", "④", "-2"),
    ("32766", "⑤", "32767"),
    ("1,000", "②", "1001"),
    ("32767", "⑤", None),  # 32768 does not fit in 16 bits
]
# The five counters and the total they give. The first row has a counter in
# each place of the total, so that one left out or counted twice shows.
TOTALS = [
    (["10,000", "2000", "300", "40", "5"], "12345"),
    (["", "5", "0", "0", "0"], "5"),  # warned about, and added up all the same
]


def press(window, button, expected):
    """Presses a counter's button: its box counts on and takes the focus."""
    box = COUNTERS[BUTTONS.index(button)]
    window.click(button)
    window.wait_text(box, expected, " after pressing " + button)
    window.wait_focus(box, " after pressing " + button)


def flow(session):
    window = session.open_tool("Form4")
    window.wait_focus("①", " when the window opens")
    expect_equal([window.text(box) for box in COUNTERS + [TOTAL]], ["0"] * 5 + [""], "the boxes when the window opens")
    expect_equal(window.tab_order(15),
                 ["②", COUNTERS[0], COUNTERS[1], "戻る", "③", "④", "⑤", COUNTERS[2], COUNTERS[3], COUNTERS[4],
                  TOTAL_BUTTON, TOTAL_BOX, "クリア", "コピー", "①"], "the tab order")

    for count in ("1", "2", "3"):
        press(window, "②", count)
    for held, button, expected in INCREMENTS:
        box = COUNTERS[BUTTONS.index(button)]
        window.type_into(box, held)
        if expected is None:
            window.click(button)
            window.message("メッセージ", "warning", WRONG_COUNT, "mouse")
            window.wait_focus(box, " after the warning about %r" % held)
            expect_equal(window.text(box), held, "the counter after the warning")
        else:
            press(window, button, expected)

    total_button = window.control(TOTAL, accessible.atspi().ROLE_PUSH_BUTTON)
    for counts, expected in TOTALS:
        for box, count in zip(COUNTERS, counts):
            window.type_into(box, count)
        session.desk.click(total_button)
        if not counts[0]:
            window.message("メッセージ", "warning", "何かデータを入力して下さい", "enter")
        window.wait_text(TOTAL, expected, " after 合計 of %s" % counts)
        window.wait_focus(COUNTERS[0], " after 合計")

    # A press counts on but leaves the total as it was.
    press(window, "③", "1")
    expect_equal(window.text(TOTAL), TOTALS[-1][1], "the total after pressing ③")

    window.copy(TOTAL, "合計をコピーしました", "enter")
    window.click("クリア")
    window.wait_text(TOTAL, "", " after クリア")
    expect_equal([window.text(box) for box in COUNTERS], ["0"] * 5, "the counters after クリア")
    window.wait_focus("クリア", " after クリア")
    window.copy(TOTAL, "合計をコピーしました", "mouse")
