#!/usr/bin/python3
"""Pictures of every window of ZEPLO, to look at.

Usage: screenshots.py ZEPLO_BINARY OUTPUT_DIR SCALE

Starts the program on a private desktop (see desktop.py) with
QT_SCALE_FACTOR=SCALE, opens each window in turn through its launcher
button, as a screen reader would press it, and saves
OUTPUT_DIR/scale<SCALE>/<window>.png with the window manager's frame, plus
the About message. One desktop per run: the accessibility library of a
process keeps the bus it first connected to.
"""

import os
import sys

import desktop
from desktop import CONTROL, Desktop, find

LAUNCHER = "ZEPLO3.00"
# launcher button, window caption, picture name
TOOLS = [
    ("日数計算", "日数計算", "form1_day_count"),
    ("今日？何時？", "本日の時刻", "form2_today"),
    ("counter", "COUNTER", "form4_tally_counter"),
    ("年齢計算", "年齢計算", "form7_age"),
    ("何曜日", "何曜日", "form5_day_of_week"),
    ("消費税の額", "消費税の額", "form6_consumption_tax"),
    ("和暦変換", "和暦変換", "form8_era_conversion"),
    ("簡易損益計算書", "簡易損益計算書", "form9_profit_and_loss"),
    ("星座対照表", "星座対照表", "form10_zodiac_table"),
]


def shoot(desk, path):
    """Saves the active window, with its frame, as a PNG."""
    active = desk.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).split()[-1]
    desk.run(["import", "-frame", "-window", active, path])


def pictures(binary, folder, scale):
    os.makedirs(folder, exist_ok=True)
    with Desktop() as desk:
        try:
            program = desk.start_program(binary, QT_SCALE_FACTOR=str(scale))
            launcher = program.window(LAUNCHER)
            shoot(desk, os.path.join(folder, "form3_launcher.png"))
            for button, caption, name in TOOLS:
                desk.press(find(launcher, desktop.atspi().ROLE_PUSH_BUTTON, button))
                tool = program.window(caption)
                shoot(desk, os.path.join(folder, name + ".png"))
                desk.press(find(tool, desktop.atspi().ROLE_PUSH_BUTTON, "戻る"))
                launcher = program.window(LAUNCHER)
            desk.chord(CONTROL, ord("b"))
            box, _ = program.message("バージョン情報")
            shoot(desk, os.path.join(folder, "about.png"))
            desk.press(find(box, desktop.atspi().ROLE_PUSH_BUTTON, "OK"))
        except desktop.Failure:
            print(desk.log_text(), file=sys.stderr)
            raise


def main(argv):
    if len(argv) != 4 or not argv[3].isdigit():
        sys.exit(__doc__.strip().splitlines()[2])
    desktop.require({"import": "imagemagick", **desktop.NEEDED}, [("pyatspi", "python3-pyatspi")])
    folder = os.path.join(os.path.abspath(argv[2]), "scale" + argv[3])
    pictures(os.path.abspath(argv[1]), folder, int(argv[3]))
    print("Pictures in " + folder)


if __name__ == "__main__":
    main(sys.argv)
