#!/usr/bin/python3
"""Runs a test program on a private desktop (see desktop.py) and ends with its
status: for tests that read the program's windows from the inside while a
real X server and window manager show them.

Usage: on_desktop.py PROGRAM [ARGUMENT...]
The environment's QT_SCALE_FACTOR, if set, reaches the program.
"""

import os
import subprocess
import sys

import desktop


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__.strip())
    desktop.require_desktop()
    with desktop.Desktop() as desk:
        env = dict(desk.env, QT_QPA_PLATFORM="xcb")
        if "QT_SCALE_FACTOR" in os.environ:
            env["QT_SCALE_FACTOR"] = os.environ["QT_SCALE_FACTOR"]
        status = subprocess.run(argv[1:], env=env, stdin=subprocess.DEVNULL).returncode
        if status != 0:
            print(desk.log_text(), file=sys.stderr)
    sys.exit(status)


if __name__ == "__main__":
    main(sys.argv)
