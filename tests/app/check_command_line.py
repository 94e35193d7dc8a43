#!/usr/bin/python3
"""What zeplo does with its command line.

Usage: check_command_line.py ZEPLO

--help and --version answer without a display, and fail when their answer
cannot be written; Qt's own options are taken out before the rest is looked at; anything else is refused with status 2
before a window opens; with no argument of its own the program runs.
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
    (["-h"], OFFSCREEN, REFUSED, "-h"),
    (["--help", "-platform"], {}, HELP, None),
    (["-platform", "offscreen", "-reverse", "extra"], {}, REFUSED, "extra"),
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
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=TIMEOUT)
    out, err = result.stdout, result.stderr
    if outcome == REFUSED:
        lines = err.splitlines()
        if result.returncode != 2 or out or len(lines) != 1:
            raise Failure("status %d, stdout %r, stderr %r; expected 2, nothing, one line"
                          % (result.returncode, out, err))
        if "usage: zeplo [--help | --version]" not in lines[0] or "'%s'" % refused not in lines[0]:
            raise Failure("stderr %r names neither the usage nor %r" % (lines[0], refused))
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
                failures.append("zeplo %s (%s): %s" % (" ".join(arguments), outcome, failure))
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("PASS: %d command lines" % len(CASES))


if __name__ == "__main__":
    main(sys.argv)
