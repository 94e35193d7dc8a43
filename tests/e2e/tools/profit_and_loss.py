"""The profit-and-loss window as a person uses it, on a real display (see flows.py)."""

from common import expect_equal, wait_for

NET = "純利益"
AMOUNTS = ["売上高(収益1)", "売上原価(費用1)", "販売費及び一般管理費(費用2)", "営業外収益(収益2)", "営業外費用(費用3)",
           "特別利益(収益3)", "特別損失(費用4)", "法人税等(費用5)"]
COMPUTE = "金額"
NO_DATA = "何かデータを入力して下さい"

# The amounts typed, from 売上高 on (the boxes after them left empty), the
# net profit, and how the warning about an empty 売上高 is dismissed. The
# first row has an amount in each place of the result, so that a box left
# out or counted with the wrong sign shows; the sums themselves are
# tests/tools/figures/tst_profit_and_loss.cpp's.
NET_PROFITS = [
    (["10,000,000", "2000000", "300000", "40000", "5000", "600", "70", "8"], "7735522", None),
    (["", "600", "", "50"], "-550", "mouse"),  # warned about, and worked out all the same
]


def clear(window):
    window.click("クリア")
    window.wait_text(NET, "", " after クリア")
    window.wait_focus(AMOUNTS[0], " after クリア")
    expect_equal([window.text(box) for box in AMOUNTS], [""] * 8, "the amounts after クリア")


def compute(window, amounts, dismiss):
    """Types the amounts into an empty window and presses 金額; returns the net profit shown."""
    for box, amount in zip(AMOUNTS, amounts):
        if amount:
            window.type_into(box, amount)
    window.click(COMPUTE)
    if dismiss:
        window.message("メッセージ", "warning", NO_DATA, dismiss)
    shown = wait_for(lambda: window.text(NET), "a net profit for %s" % amounts)
    window.wait_focus(AMOUNTS[0], " after 金額")
    return shown


def flow(session):
    window = session.open_tool("Form9")
    window.wait_focus(AMOUNTS[0], " when the window opens")
    expect_equal([window.text(box) for box in [NET] + AMOUNTS], [""] * 9, "the boxes when the window opens")
    expect_equal(window.tab_order(13), AMOUNTS[1:3] + [COMPUTE, "戻る"] + AMOUNTS[3:5] + ["クリア"] + AMOUNTS[5:] +
                 [NET, "コピー", AMOUNTS[0]], "the tab order")

    expect_equal(compute(window, [], "enter"), "0", "the net profit of nothing")
    for amounts, expected, dismiss in NET_PROFITS:
        clear(window)
        expect_equal(compute(window, amounts, dismiss), expected, "the net profit of %s" % amounts)
    # An amount edited afterwards changes nothing until 金額 is pressed.
    shown = window.text(NET)
    window.type_into(AMOUNTS[1], "1")
    expect_equal(window.text(NET), shown, "the net profit after editing an amount")

    window.copy(NET, "純利益をコピーしました")
