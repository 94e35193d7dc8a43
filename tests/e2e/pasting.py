"""Dates and amounts that users bring from other programs, into every window
that reads a date or an amount: what LibreOffice Calc and Firefox put on
the clipboard (recorded_clipboards.py), served by another program and
pasted with Ctrl+V, on X11 and on Wayland; and on X11 the primary selection
pasted with a middle click, and text dragged from another program's window
and dropped onto a box. A box keeps no line end of what it is given, and
the window reads the value it shows; text of two values (two cells, two
lines) is refused with the window's message. How each text reads is the
readers' (tests/conversions/); here, that each way in reaches them.
"""

import time

from common import expect, expect_equal, wait_for
from pages import Session
from recorded_clipboards import pasted
from tools.consumption_tax import TAX_RESULTS, choose_row
from xtest import CONTROL

WARNING = ("メッセージ", "warning")


def shown(recording):
    """What a box of one line shows of a pasted recording: the text without
    its line ends at either end (a recording has nothing beyond them)."""
    return pasted(recording).strip("\r\n")


def paste_into(window, box, recording):
    """Puts the recording on the clipboard, clicks into the box, selects
    what it holds and pastes over it with Ctrl+V; checks what the box then
    shows."""
    desk = window.desktop
    desk.offer(recording)
    desk.window_ready(window.accessible)  # back from the window that the copy may have shown
    window.select_text(box)
    desk.chord(CONTROL, ord("v"))
    window.wait_text(box, shown(recording), " after pasting %s" % recording)


def age_on(birth, today):
    """The age in whole years, one more on the birthday itself."""
    return today[0] - birth[0] - (today[1:] < birth[1:])


def wait_age(window, birth, started):
    """The age shown for the birth date (year, month, day), as of a local day
    seen since `started`."""
    def right():
        days = {time.localtime(second)[:3] for second in range(int(started), int(time.time()) + 1)}
        return window.text("年齢") in {str(age_on(birth, day)) for day in days}
    wait_for(right, "the age of someone born on %d/%d/%d; the box holds %r" % (birth + (window.text("年齢"),)))


def day_count(session):
    window = session.open_tool("Form1")
    for first, second in (("calc_date", "firefox_line"), ("calc_era_date", "calc_date_above_empty")):
        paste_into(window, "開始日", first)
        paste_into(window, "終了日", second)
        window.click("結　果")
        window.message("結果", None, "この間の日数は、31日です")
    paste_into(window, "開始日", "calc_two_dates")
    window.click("結　果")
    window.message(*WARNING, "日付を正しく入力して下さい")
    return window


def day_of_week(session):
    window = session.open_tool("Form5")
    paste_into(window, "日付", "firefox_date_nbsp")
    window.click("結果")
    window.wait_text("曜日", "この日は、火曜日です", " after pasting firefox_date_nbsp")
    paste_into(window, "日付", "calc_date_and_amount")
    window.click("結果")
    window.message(*WARNING, "正しいデータを入力して下さい")
    window.wait_text("曜日", "", " after pasting calc_date_and_amount")
    return window


def age(session):
    window = session.open_tool("Form7")
    paste_into(window, "生年月日", "calc_date_above_empty")
    started = time.time()
    window.click("結果")
    wait_age(window, (2008, 11, 28), started)
    paste_into(window, "生年月日", "firefox_cells")
    window.click("結果")
    window.message(*WARNING, "日付の形式で入力して下さい")
    window.wait_text("生年月日", "", " after the warning about firefox_cells")
    return window


def era_conversion(session):
    window = session.open_tool("Form8")
    paste_into(window, "西暦", "calc_date")  # its leading number, 2008
    window.click("和暦変換")
    window.wait_text("和暦", "平成20年", " after pasting calc_date")
    paste_into(window, "西暦", "calc_two_dates")
    window.click("和暦変換")
    window.message(*WARNING, "入力した値が不正です。")
    expect_equal(window.text("和暦"), "平成20年", "the era year after the warning")
    return window


def tally_counter(session):
    window = session.open_tool("Form4")
    paste_into(window, "カウンター①", "calc_amount_above_empty")
    window.click("①")
    window.wait_text("カウンター①", "1001", " after ①")
    paste_into(window, "カウンター②", "calc_amount")
    window.click("合計")  # the button: a button comes before a box of the same name
    window.wait_text("合計", "13346", " after 合計")
    paste_into(window, "カウンター③", "calc_date_and_amount")
    window.click("③")
    window.message(*WARNING, "正しいデータを入力して下さい")
    window.wait_focus("カウンター③", " after the warning")
    return window


def consumption_tax(session):
    window = session.open_tool("Form6")
    combo = window.control("なし", window.atspi.ROLE_COMBO_BOX)
    paste_into(window, "金額", "calc_amount")
    choose_row(window, combo, "pick", "切り捨て")
    for box, value in zip(TAX_RESULTS, ("617", "12962", "11727")):
        window.wait_text(box, value, " for calc_amount rounded down")
    paste_into(window, "金額", "firefox_cells")
    choose_row(window, combo, "pick", "切り上げ")
    window.message(*WARNING, "正しいデータを入力して下さい")
    window.wait_focus("金額", " after the warning")
    return window


def profit_and_loss(session):
    window = session.open_tool("Form9")
    paste_into(window, "売上高(収益1)", "calc_amount_above_empty")
    paste_into(window, "売上原価(費用1)", "calc_amount")
    window.click("金額")
    window.wait_text("純利益", "-11345", " after 金額")
    paste_into(window, "売上高(収益1)", "calc_two_dates")
    window.click("金額")
    window.message(*WARNING, "正しいデータを入力して下さい")
    window.wait_focus("売上高(収益1)", " after the warning")
    expect_equal(window.text("純利益"), "-11345", "the net profit after the warning")
    return window


def pasted_values(desk, binary):
    """Ctrl+V of each recording into the windows that read a date or an
    amount: a date or an amount read, and text of two values refused."""
    session = Session(desk, binary)
    for window in (day_count, day_of_week, age, era_conversion, tally_counter, consumption_tax, profit_and_loss):
        session.back(window(session))


def primary_selection(desk, binary):
    """The primary selection, pasted with a middle click into an empty box:
    a line that Firefox selected, read without its line ends."""
    session = Session(desk, binary)
    window = session.open_tool("Form1")
    desk.offer("firefox_line", "PRIMARY")
    x, y, width, height = desk.screen_extents(window.box("開始日"))
    desk.click_at(x + width // 2, y + height // 2, "b2c")
    window.wait_text("開始日", shown("firefox_line"), " after a middle click")
    window.type_into("終了日", "2008/12/01")
    window.click("結　果")
    window.message("結果", None, "この間の日数は、3日です")


def dropped_text(desk, binary):
    """Text dragged from another program's window and dropped onto an empty
    box: a line that Firefox selected, read without its line ends."""
    session = Session(desk, binary)
    window = session.open_tool("Form5")
    expect(desk.drag("firefox_line", window.box("日付")), "the date box refused the drop")
    window.wait_text("日付", shown("firefox_line"), " after the drop")
    window.click("結果")
    window.wait_text("曜日", "この日は、金曜日です", " after the drop")
