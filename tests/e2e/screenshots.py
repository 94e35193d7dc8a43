#!/usr/bin/python3
"""Pictures of every window of ZEPLO, to look at.

Usage: screenshots.py ZEPLO_BINARY OUTPUT_DIR LOOK

LOOK is a scale (1, 2: QT_SCALE_FACTOR) or "dark": scale 1 on GTK's dark
theme (QT_QPA_PLATFORMTHEME=gtk3, GTK_THEME=Adwaita:dark). Starts the program
on a private desktop (see desktop.py) that way, opens each window in turn
through its launcher button, as a screen reader would press it, and saves
OUTPUT_DIR/<scaleN or dark>/<form>.png (form3.png, form1.png, ...) with the
window manager's frame,
plus the About message. One desktop per run: the accessibility library of a
process keeps the bus it first connected to.
"""

import os
import sys

import common
from accessible import atspi, find
from desktop import Desktop, require_desktop
from pages import LAUNCHER
from program_lists import tool_table
from xtest import CONTROL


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
            shoot(desk, os.path.join(folder, "form3.png"))
            for tool in tool_table(binary):
                desk.press(find(launcher, atspi().ROLE_PUSH_BUTTON, tool["buttonCaption"]))
                window = program.window(tool["caption"])
                shoot(desk, os.path.join(folder, tool["window"].lower() + ".png"))
                desk.press(find(window, atspi().ROLE_PUSH_BUTTON, "戻る"))
                launcher = program.window(LAUNCHER)
            desk.chord(CONTROL, ord("b"))
            box, _ = program.message("バージョン情報")
            shoot(desk, os.path.join(folder, "about.png"))
            desk.press(find(box, atspi().ROLE_PUSH_BUTTON, "OK"))
        except common.Failure:
            print(desk.log_text(), file=sys.stderr)
            raise


def main(argv):
    if len(argv) != 4 or argv[3] not in LOOKS:
        sys.exit(__doc__.strip().splitlines()[2])
    require_desktop()
    folder = os.path.join(os.path.abspath(argv[2]), argv[3] if argv[3] == "dark" else "scale" + argv[3])
    pictures(os.path.abspath(argv[1]), folder, argv[3])
    print("Pictures in " + folder)


if __name__ == "__main__":
    main(sys.argv)
