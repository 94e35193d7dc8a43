#!/usr/bin/python3
"""Runs a test program on a private desktop (see desktop.py) and ends with its
status: for tests that read the program's windows from the inside while a
real X server and window manager show them.

Usage: on_desktop.py [--also-in LOCALE] PROGRAM [ARGUMENT...]
The program runs in the users' locale (desktop.USERS_LOCALE). With --also-in
it runs a second time on the same desktop, in LOCALE: the first run keeps the
pictures of the windows in the folder that ZEPLO_KEEP_PICTURES names, the
second compares its own with them (ZEPLO_COMPARE_PICTURES), and where they
differ both are copied to ./locale-pictures. The environment's
QT_SCALE_FACTOR, if set, reaches the program.
"""

import os
import shutil
import subprocess
import sys

import common
import desktop



def main(argv):
    arguments = argv[1:]
    second_locale = None
    if arguments[:1] == ["--also-in"] and len(arguments) > 1:
        second_locale, arguments = arguments[1], arguments[2:]
    if not arguments:
        sys.exit(__doc__.strip())
    desktop.require_desktop()
    if second_locale:
        common.require_locale(second_locale)
    with desktop.Desktop() as desk:
        env = dict(desk.env, QT_QPA_PLATFORM="xcb")
        if "QT_SCALE_FACTOR" in os.environ:
            env["QT_SCALE_FACTOR"] = os.environ["QT_SCALE_FACTOR"]
        runs = [dict(env)]
        if second_locale:
            pictures = os.path.join(desk.root, "pictures")
            os.mkdir(pictures)
            runs = [dict(env, ZEPLO_KEEP_PICTURES=pictures),
                    dict(env, LANG=second_locale, LC_ALL=second_locale, ZEPLO_COMPARE_PICTURES=pictures)]
        for run in runs:
            print("%s in %s" % (os.path.basename(arguments[0]), run["LANG"]), flush=True)
            status = subprocess.run(arguments, env=run, stdin=subprocess.DEVNULL).returncode
            if status != 0:
                print(desk.log_text(), file=sys.stderr)
                if second_locale:
                    kept = os.path.abspath("locale-pictures")
                    shutil.copytree(pictures, kept, dirs_exist_ok=True)
                    print("The pictures of both runs are in " + kept, file=sys.stderr)
                break
    sys.exit(status)


if __name__ == "__main__":
    main(sys.argv)
