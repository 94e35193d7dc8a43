#!/usr/bin/python3
"""What zeplo does with its command line.

Usage: check_command_line.py ZEPLO

--help (or -h) and --version answer without a display, and fail when their
answer cannot be written; Qt's own options, with their values, are passed over
before the rest is looked at; anything else is refused with status 2 and a
usage line, display or not, and an argument echoed there shows its control
and format characters escaped; with no argument of its own the program runs.
Where Qt cannot start (no display, no such platform), one line says so and
the program ends with status 1, leaving no socket behind. The subcommands
answer without a display, loading no Qt platform, also where one is named
that could not start; a list read from a pipe is answered line by line as it
comes. Every case runs in English and in Japanese, the language the C
library's locale names.

The socket's name is the program's, as the build lists it, read through the
end-to-end harness, whose modules CTest puts on the module path
(PYTHONPATH=tests/e2e; set it so by hand).
"""

import os
import select
import subprocess
import sys
import tempfile
import time
import unicodedata

from program_lists import startup

TIMEOUT = 30  # seconds; the sanitizer build starts slowly
# How long a program that should run must keep running.
RUNS_FOR = 3
NO_DISPLAY = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
OFFSCREEN = {"QT_QPA_PLATFORM": "offscreen"}

HELP, VERSION, REFUSED, MISSING, RUNS, UNWRITTEN, FAILS = (
    "help", "version", "refused", "missing", "runs", "unwritten", "fails")
# The words of each language, as the manual pages zeplo.1 and zeplo.ja.1 give them.
ENGLISH, JAPANESE = "C.UTF-8", "ja_JP.UTF-8"
WORDS = {
    ENGLISH: {
        "usage": "Usage: zeplo [-h | --help | --version] [Qt options], or zeplo COMMAND [INPUT...]",
        "refused": "zeplo: unknown argument '%s'; usage: zeplo [-h | --help | --version] [Qt options], "
                   "or zeplo COMMAND [INPUT...]",
        "missing": "zeplo: the option '%s' needs a value; usage: zeplo [-h | --help | --version] [Qt options], "
                   "or zeplo COMMAND [INPUT...]",
        "line": "zeplo era: line %d: %s",
        "era help": "Usage: zeplo era YEAR",
        "version": "Copyright 2026 ZEPLO developers; MIT License.",
        "qt": ("zeplo: Qt cannot open the windows (", ")"),
    },
    JAPANESE: {
        "usage": "使い方: zeplo [-h | --help | --version] [Qt のオプション]、または zeplo コマンド [入力...]",
        "refused": "zeplo: 分からない引数 '%s'。使い方: zeplo [-h | --help | --version] [Qt のオプション]、"
                   "または zeplo コマンド [入力...]",
        "missing": "zeplo: オプション '%s' に値がありません。使い方: zeplo [-h | --help | --version] "
                   "[Qt のオプション]、または zeplo コマンド [入力...]",
        "line": "zeplo era: %d 行目: %s",
        "era help": "使い方: zeplo era 西暦年",
        "version": "Copyright 2026 ZEPLO 開発チーム。MIT ライセンス。",
        "qt": ("zeplo: Qt がウィンドウを開けません（", "）"),
    },
}
RLO = "\u202e"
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
    (["-platform"], {}, MISSING, "-platform"),
    (["-reverse", "--style"], {}, MISSING, "--style"),
    # What is echoed back cannot drive the terminal: control characters, bytes
    # that are no UTF-8 and the backslash itself are written as escapes.
    (["\x1b]0;pwned\x07\x1b[2J"], {}, REFUSED, "\\x1B]0;pwned\\x07\\x1B[2J"),
    (["tab\there\r\n"], {}, REFUSED, "tab\\x09here\\x0D\\x0A"),
    (["\u009b31m"], {}, REFUSED, "\\xC2\\x9B31m"),
    ([b"\xff\xfeA"], {}, REFUSED, "\\xFF\\xFEA"),
    (["C:\\temp"], {}, REFUSED, "C:\\\\temp"),
    (["日本語の引数"], {}, REFUSED, "日本語の引数"),
    # Bidi controls and other format characters would reorder or hide what is around them.
    (["file" + RLO + "txt.exe"], {}, REFUSED, "file\\xE2\\x80\\xAEtxt.exe"),
    (["\u2066a\u2069\u200b\ufeff"], {}, REFUSED, "\\xE2\\x81\\xA6a\\xE2\\x81\\xA9\\xE2\\x80\\x8B\\xEF\\xBB\\xBF"),
    # Standard output on a full disk: the answer is lost, and the status says so.
    (["--help"], {}, UNWRITTEN, None),
    (["--version"], {}, UNWRITTEN, None),
    (["era", "2008"], {}, UNWRITTEN, None),
    (["help", "era"], {}, UNWRITTEN, None),
    # Qt cannot start: no display, or no such platform. Qt's reason is
    # given, escaped (Qt lowers the name's letters).
    ([], {}, FAILS, "could not connect to display"),
    (["-platform", "nonexistent"], {}, FAILS, '"nonexistent"'),
    (["-platform", "no\x1b[31mne\x07"], {}, FAILS, '"no\\x1B[31mne\\x07"'),
    # Nothing of its own: the launcher runs.
    ([], OFFSCREEN, RUNS, None),
    (["-platform", "offscreen", "-style", "fusion"], {}, RUNS, None),
]


class Failure(Exception):
    pass


# The language that the C library's locale gives, by the variables that name it:
# LC_ALL before LC_MESSAGES before LANG, an empty one passed over, LANGUAGE
# before all but the C locale; a locale that is not installed is the C locale.
LOCALE_CASES = [
    ({"LC_ALL": JAPANESE}, JAPANESE),
    ({"LANG": JAPANESE}, JAPANESE),
    ({"LC_MESSAGES": JAPANESE, "LANG": "C.UTF-8"}, JAPANESE),
    ({"LC_ALL": "", "LANG": JAPANESE}, JAPANESE),
    ({"LC_ALL": "C.UTF-8", "LANG": JAPANESE}, ENGLISH),
    ({"LC_MESSAGES": "C.UTF-8", "LANG": JAPANESE}, ENGLISH),
    ({"LC_ALL": JAPANESE, "LC_MESSAGES": "C.UTF-8"}, JAPANESE),
    # LC_MESSAGES alone: the characters are then ASCII, and Japanese cannot be shown.
    ({"LC_MESSAGES": JAPANESE}, ENGLISH),
    ({"LANG": "ja_JP.eucJP"}, ENGLISH),
    ({"LANG": "xx_YY.UTF-8"}, ENGLISH),
    ({}, ENGLISH),
    ({"LANG": JAPANESE, "LANGUAGE": "en_US"}, ENGLISH),
    ({"LANG": "C.UTF-8", "LANGUAGE": "ja"}, ENGLISH),
]
LOCALE_VARIABLES = ("LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG", "LANGUAGE")


def environment(extra, runtime_dir, locale=None):
    env = {name: value for name, value in os.environ.items()
           if name not in NO_DISPLAY and name not in LOCALE_VARIABLES}
    env.update(extra, XDG_RUNTIME_DIR=runtime_dir)
    if locale:
        env["LC_ALL"] = locale
    return env


def said(result):
    # Strictly UTF-8: what the program echoes is text, whatever it was given.
    try:
        return result.stdout.decode(), result.stderr.decode()
    except UnicodeDecodeError as error:
        raise Failure("what it wrote is no UTF-8 text (%s): %r %r" % (error, result.stdout, result.stderr))


def hidden(text):
    """The control and format characters of a text, which no line may carry."""
    return [char for char in text if ord(char) < 0x20 or 0x7f <= ord(char) <= 0x9f
            or unicodedata.category(char) in ("Cf", "Zl", "Zp")]


def check_fails(argv, env, words, reason, socket):
    """Qt cannot start: status 1, not an abort's 134 or its core; one line,
    the program's, with Qt's reason; the socket (its path) gone with the
    program."""
    result = subprocess.run(argv, env=env, capture_output=True, timeout=TIMEOUT)
    out, err = said(result)
    lines = err.splitlines()
    start, end = words["qt"]
    if result.returncode != 1 or out or len(lines) != 1:
        raise Failure("status %d, stdout %r, stderr %r; expected 1, nothing, one line" % (result.returncode, out, err))
    if not (lines[0].startswith(start) and lines[0].endswith(end) and reason in lines[0]) or hidden(lines[0]):
        raise Failure("stderr %r is not %r...%r with %r, escaped" % (lines[0], start, end, reason))
    if os.path.exists(socket):
        raise Failure("the socket was left behind")


def check_answer(argv, env, outcome, refused, words):
    result = subprocess.run(argv, env=env, capture_output=True, timeout=TIMEOUT)
    out, err = said(result)
    if outcome in (REFUSED, MISSING):
        if result.returncode != 2 or out or err != words[outcome] % refused + "\n":
            raise Failure("status %d, stdout %r, stderr %r; expected 2, nothing, %r"
                          % (result.returncode, out, err, words[outcome] % refused))
        if hidden(err[:-1]):
            raise Failure("stderr %r carries the characters %r" % (err, hidden(err[:-1])))
        return
    if result.returncode != 0 or err:
        raise Failure("status %d, stderr %r; expected 0 and nothing" % (result.returncode, err))
    lines = out.splitlines()
    if outcome == VERSION:
        if lines != ["zeplo 3.00", words["version"]]:
            raise Failure("version %r" % out)
    elif not lines or lines[0] != words["usage"] or "--help" not in out or "--version" not in out \
            or len(lines) > 24:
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


# A subcommand's arguments, extra environment, and its answer. A platform named
# that cannot start (xcb without a display, one that does not exist) would end
# the program if the subcommand loaded it.
SUBCOMMANDS = [
    (["era", "2008"], {}, "平成20年\n"),
    (["era", "2008"], {"QT_QPA_PLATFORM": "xcb"}, "平成20年\n"),
    (["era", "2008"], {"QT_QPA_PLATFORM": "nonexistent"}, "平成20年\n"),
    (["days", "2008/10/28", "令和8年12月20日 (日曜日)"], {}, "6627\n"),
    (["age", "1980/12/21", "2026/12/20"], {}, "45\n"),
    (["weekday", "H20.10.28"], {}, "火曜日\n"),
    (["zodiac", "2000/2/29"], {}, "うお座\n"),
    (["tax", "123", "四捨五入"], {}, "6\t129\t117\n"),
    (["profit", "1000", "600", "", "50", "", "", "", ""], {}, "450\n"),
]


def check_subcommand(binary, arguments, extra, answer, locale):
    """Answered without a display; the dynamic loader's log shows that no
    Qt platform plugin was loaded."""
    env = environment(dict(extra, LD_DEBUG="files"), tempfile.gettempdir(), locale)
    result = subprocess.run([binary] + arguments, env=env, capture_output=True, timeout=TIMEOUT)
    out = result.stdout.decode()
    loaded = [line for line in result.stderr.decode(errors="replace").splitlines()
              if "file=" in line and "/platforms/" in line]
    if result.returncode != 0 or out != answer or loaded:
        raise Failure("status %d, stdout %r, platform plugins %r; expected 0, %r, none"
                      % (result.returncode, out, loaded, answer))


def check_today(binary, locale):
    """Today's date as the today window writes it, a tab, then the time."""
    env = environment({}, tempfile.gettempdir(), locale)
    before = time.localtime()
    result = subprocess.run([binary, "today"], env=env, capture_output=True, timeout=TIMEOUT)
    after = time.localtime()
    out = result.stdout.decode()
    days = {"%d月%d日" % (moment.tm_mon, moment.tm_mday) for moment in (before, after)}
    date, _, clock = out.rstrip("\n").partition("\t")
    if result.returncode != 0 or not any(day in date for day in days) or not clock[:2] in ("AM", "PM") \
            or not clock.endswith("秒"):
        raise Failure("today: status %d, stdout %r" % (result.returncode, out))


def check_list(binary, locale, words):
    """A list through a pipe: each line answered as it comes, before the next
    is written, as a program that talks to zeplo line by line needs; a
    refused line answered by an empty line, and said with its number."""
    env = environment({}, tempfile.gettempdir(), locale)
    program = subprocess.Popen([binary, "era", "-"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    try:
        answers = []
        for line in (b"2008\n", b"1867\n", b"\xff2019\n", "２０１９年\n".encode()):
            program.stdin.write(line)
            program.stdin.flush()
            ready, _, _ = select.select([program.stdout], [], [], TIMEOUT)
            if not ready:
                raise Failure("no answer to %r within %d s" % (line, TIMEOUT))
            answers.append(program.stdout.readline().decode())
        program.stdin.close()
        err = program.stderr.read().decode()
        status = program.wait(timeout=TIMEOUT)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    lines = err.splitlines()
    if answers != ["平成20年\n", "\n", "\n", "令和1年\n"] or status != 1 or len(lines) != 2 \
            or lines[0] != words["line"] % (2, "入力した値が不正です。") \
            or not lines[1].startswith(words["line"].split("%s")[0] % 3) or "UTF-8" not in lines[1]:
        raise Failure("answers %r, status %d, stderr %r" % (answers, status, err))


def check_subcommand_help(binary, locale, words):
    env = environment({}, tempfile.gettempdir(), locale)
    for arguments in (["help", "era"], ["era", "--help"]):
        result = subprocess.run([binary] + arguments, env=env, capture_output=True, timeout=TIMEOUT)
        out, err = said(result)
        if result.returncode != 0 or err or out.splitlines()[0] != words["era help"]:
            raise Failure("zeplo %s: status %d, stdout %r" % (" ".join(arguments), result.returncode, out))


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    failures = []
    socket = startup(argv[1]).socket
    for locale, words in WORDS.items():
        for arguments, extra, outcome, refused in CASES:
            # A runtime directory of its own: the launcher takes its lock there.
            with tempfile.TemporaryDirectory() as runtime_dir:
                env = environment(extra, runtime_dir, locale)
                command = [argv[1]] + arguments
                try:
                    if outcome == RUNS:
                        check_runs(command, env)
                    elif outcome == UNWRITTEN:
                        check_unwritten(command, env)
                    elif outcome == FAILS:
                        check_fails(command, env, words, refused, os.path.join(runtime_dir, socket))
                    else:
                        check_answer(command, env, outcome, refused, words)
                except (Failure, subprocess.TimeoutExpired) as failure:
                    failures.append("zeplo %r (%s, %s): %s" % (arguments, outcome, locale, failure))
        for arguments, extra, answer in SUBCOMMANDS:
            try:
                check_subcommand(argv[1], arguments, extra, answer, locale)
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures.append("zeplo %r with %r (%s): %s" % (arguments, extra, locale, failure))
        for name, check in (("today", lambda: check_today(argv[1], locale)),
                            ("a list", lambda: check_list(argv[1], locale, words)),
                            ("help", lambda: check_subcommand_help(argv[1], locale, words))):
            try:
                check()
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures.append("zeplo's subcommands, %s (%s): %s" % (name, locale, failure))
    for variables, locale in LOCALE_CASES:
        with tempfile.TemporaryDirectory() as runtime_dir:
            try:
                check_answer([argv[1], "--help"], environment(variables, runtime_dir), HELP, None, WORDS[locale])
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures.append("zeplo --help with %r: %s" % (variables, failure))
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("PASS: %d command lines and %d subcommands in %d languages, %d locales"
          % (len(CASES), len(SUBCOMMANDS), len(WORDS), len(LOCALE_CASES)))


if __name__ == "__main__":
    main(sys.argv)
