#!/usr/bin/python3
"""Pictures of every window of ZEPLO, to look at.

Usage: screenshots.py ZEPLO_BINARY OUTPUT_DIR LOOK

LOOK is a scale (1, 2: QT_SCALE_FACTOR) or "dark": scale 1 on GTK's dark
theme (QT_QPA_PLATFORMTHEME=gtk3, GTK_THEME=Adwaita:dark). Starts the program
on a private desktop (see desktop.py) that way, opens each window in turn
through its launcher button, as a screen reader would press it, and saves
OUTPUT_DIR/<scaleN or dark>/<window>.png with the window manager's frame,
plus the About message. One desktop per run: the accessibility library of a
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


LOOKS = {
    "1": {"QT_SCALE_FACTOR": "1"},
    "2": {"QT_SCALE_FACTOR": "2"},
    "dark": {"QT_SCALE_FACTOR": "1", "QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"},
}


def pictures(binary, folder, look):
    os.makedirs(folder, exist_ok=True)
    with Desktop() as desk:
        try:
            program = desk.start_program(binary, **LOOKS[look])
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
    if len(argv) != 4 or argv[3] not in LOOKS:
        sys.exit(__doc__.strip().splitlines()[2])
    desktop.require_desktop()
    folder = os.path.join(os.path.abspath(argv[2]), argv[3] if argv[3] == "dark" else "scale" + argv[3])
    pictures(os.path.abspath(argv[1]), folder, argv[3])
    print("Pictures in " + folder)


if __name__ == "__main__":
    main(sys.argv)
