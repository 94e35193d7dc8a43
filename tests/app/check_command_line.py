#!/usr/bin/python3
"""What zeplo does with its command line.

Usage: check_command_line.py ZEPLO

--help (or -h) and --version answer without a display, and fail when their
answer cannot be written; Qt's own options, with their values, are passed over
before the rest is looked at; anything else is refused with status 2 and a
usage line, display or not, and an argument echoed there shows its control
characters escaped; with no argument of its own the program runs.
"""

import os
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30  # seconds; the sanitizer build starts slowly
# How long a program that should run must keep running.
RUNS_FOR = 3
NO_DISPLAY = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
OFFSCREEN = {"QT_QPA_PLATFORM": "offscreen"}

HELP, VERSION, REFUSED, RUNS, UNWRITTEN = "help", "version", "refused", "runs", "unwritten"
# (arguments, environment beyond one without any display, outcome, the argument refused)
CASES = [
    (["--help"], {}, HELP, None),
    (["-h"], {}, HELP, None),
    (["--version"], {}, VERSION, None),
    # The first argument decides, like GNU programs do.
    (["--version", "--bogus"], {}, VERSION, None),
    # A first argument that is no option is refused before Qt, so without a display.
    (["calculator"], {}, REFUSED, "calculator"),
    ([""], {}, REFUSED, ""),
    # Qt's options come out first; what is left decides.
    (["-platform", "offscreen", "--bogus"], {}, REFUSED, "--bogus"),
    (["-platform", "offscreen", "-style", "fusion", "-reverse", "--help"], {}, HELP, None),
    (["-platform", "offscreen", "--version"], {}, VERSION, None),
    (["--bogus"], OFFSCREEN, REFUSED, "--bogus"),
    # Refused before Qt starts, so that no display is needed to be told.
    (["--foo"], {}, REFUSED, "--foo"),
    (["-style", "fusion", "-display", ":99", "--foo"], {}, REFUSED, "--foo"),
    (["--help", "-platform"], {}, HELP, None),
    (["-platform", "offscreen", "-reverse", "extra"], {}, REFUSED, "extra"),
    # Qt's options in their other spellings: two dashes, or the value after "=".
    (["--platform", "offscreen", "-style=fusion", "-qmljsdebugger=port:1234", "--version"], {}, VERSION, None),
    # An option of Qt's without its value.
    (["-platform"], {}, REFUSED, "-platform"),
    # What is echoed back cannot drive the terminal: control characters, bytes
    # that are no UTF-8 and the backslash itself are written as escapes.
    (["\x1b]0;pwned\x07\x1b[2J"], {}, REFUSED, "\\x1B]0;pwned\\x07\\x1B[2J"),
    (["tab\there\r\n"], {}, REFUSED, "tab\\x09here\\x0D\\x0A"),
    (["\u009b31m"], {}, REFUSED, "\\xC2\\x9B31m"),
    ([b"\xff\xfeA"], {}, REFUSED, "\\xFF\\xFEA"),
    (["C:\\temp"], {}, REFUSED, "C:\\\\temp"),
    (["日本語の引数"], {}, REFUSED, "日本語の引数"),
    # Standard output on a full disk: the answer is lost, and the status says so.
    (["--help"], {}, UNWRITTEN, None),
    (["--version"], {}, UNWRITTEN, None),
    # Nothing of its own: the launcher runs.
    ([], OFFSCREEN, RUNS, None),
    (["-platform", "offscreen", "-style", "fusion"], {}, RUNS, None),
]


class Failure(Exception):
    pass


def environment(extra, runtime_dir):
    env = {name: value for name, value in os.environ.items() if name not in NO_DISPLAY}
    env.update(extra, XDG_RUNTIME_DIR=runtime_dir, LC_ALL="C.UTF-8")
    return env


def check_answer(argv, env, outcome, refused):
    result = subprocess.run(argv, env=env, capture_output=True, timeout=TIMEOUT)
    # Strictly UTF-8: what the program echoes is text, whatever it was given.
    try:
        out, err = result.stdout.decode(), result.stderr.decode()
    except UnicodeDecodeError as error:
        raise Failure("what it wrote is no UTF-8 text (%s): %r %r" % (error, result.stdout, result.stderr))
    if outcome == REFUSED:
        lines = err.splitlines()
        if result.returncode != 2 or out or len(lines) != 1:
            raise Failure("status %d, stdout %r, stderr %r; expected 2, nothing, one line"
                          % (result.returncode, out, err))
        if "usage: zeplo [-h | --help | --version]" not in lines[0] or "'%s'" % refused not in lines[0]:
            raise Failure("stderr %r names neither the usage nor %r" % (lines[0], refused))
        controls = [char for char in err[:-1] if ord(char) < 0x20 or 0x7f <= ord(char) <= 0x9f]
        if controls:
            raise Failure("stderr %r carries the control characters %r" % (err, controls))
        return
    if result.returncode != 0 or err:
        raise Failure("status %d, stderr %r; expected 0 and nothing" % (result.returncode, err))
    lines = out.splitlines()
    if outcome == VERSION:
        if not lines or lines[0] != "zeplo 3.00" or len(lines) > 2:
            raise Failure("version %r" % out)
    elif not lines or not lines[0].startswith("Usage: zeplo") \
            or "--help" not in out or "--version" not in out or len(lines) > 24:
        raise Failure("help %r" % out)


def check_unwritten(argv, env):
    with open("/dev/full", "w") as full:
        result = subprocess.run(argv, env=env, stdout=full, stderr=subprocess.DEVNULL, timeout=TIMEOUT)
    if result.returncode != 1:
        raise Failure("status %d with standard output on /dev/full; expected 1" % result.returncode)


def check_runs(argv, env):
    program = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(RUNS_FOR)
        if program.poll() is not None:
            out, err = program.communicate()
            raise Failure("ended with status %d, stdout %r, stderr %r" % (program.returncode, out, err))
    finally:
        if program.poll() is None:
            program.terminate()
        try:
            program.communicate(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            program.kill()
            program.communicate()


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    failures = []
    for arguments, extra, outcome, refused in CASES:
        # A runtime directory of its own: the launcher takes its lock there.
        with tempfile.TemporaryDirectory() as runtime_dir:
            env = environment(extra, runtime_dir)
            command = [argv[1]] + arguments
            try:
                if outcome == RUNS:
                    check_runs(command, env)
                elif outcome == UNWRITTEN:
                    check_unwritten(command, env)
                else:
                    check_answer(command, env, outcome, refused)
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures.append("zeplo %r (%s): %s" % (arguments, outcome, failure))
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("PASS: %d command lines" % len(CASES))


if __name__ == "__main__":
    main(sys.argv)
