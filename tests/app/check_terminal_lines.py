#!/usr/bin/python3
"""What zeplo says on the terminal of trouble that is not its command line's.

Usage: check_terminal_lines.py ZEPLO

A runtime directory that cannot be used (open to others, another user's, a
file, a symbolic link, not to be made) is said once, in the program's words,
with the directory that serves in its place, and Qt's own warning of it is
not said; without a display the one line of Qt's failure follows, and the
status is 1. Where Qt has no directory to offer in its place either, the
program says that it does not check for another copy, and why. A warning of
Qt's of several lines is said as several lines, each escaped and marked as
the program's. Every case runs in English and in Japanese, the language the
C library's locale names. (With a display: the flow runtime_directory,
tests/e2e/starts.py.)
"""

import errno
import os
import pwd
import select
import subprocess
import sys
import tempfile
import time
import unicodedata

TIMEOUT = 30  # seconds; the sanitizer build starts slowly
NO_DISPLAY = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
LOCALE_VARIABLES = ("LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG", "LANGUAGE")
ENGLISH, JAPANESE = "C.UTF-8", "ja_JP.UTF-8"
# The words of each language, as the manual pages zeplo.1 and zeplo.ja.1 give them.
WORDS = {
    ENGLISH: {
        "replaced": "zeplo: the runtime directory cannot be used; %s serves in its place (%s)",
        "not checking": "zeplo: not checking for another copy (%s)",
        "mode": "%s: its mode is %s, not 0700",
        "owner": "%s: it belongs to UID %d, not to this user (UID %d)",
        "link": "%s: a symbolic link, not a directory",
        "qt": "zeplo: Qt cannot open the windows (",
    },
    JAPANESE: {
        "replaced": "zeplo: 実行時ディレクトリが使えないので、代わりに %s を使います（%s）",
        "not checking": "zeplo: もう一つが動いているかを確かめません（%s）",
        "mode": "%s: 権限が %s で、0700 ではありません",
        "owner": "%s: 持ち主が UID %d で、このユーザー（UID %d）ではありません",
        "link": "%s: ディレクトリではなくシンボリックリンクです",
        "qt": "zeplo: Qt がウィンドウを開けません（",
    },
}
# A name with an escape sequence and a bidi control in it, and how it is shown.
HOSTILE = "runtime\x1b]0;pwned\x07\u202etxt"
HOSTILE_SHOWN = "runtime\\x1B]0;pwned\\x07\\xE2\\x80\\xAEtxt"
KINDS = ["0777", "0750", "owner", "file", "link", "unmade", "hostile file"]


class Failure(Exception):
    pass


def environment(locale, extra):
    env = {name: value for name, value in os.environ.items()
           if name not in NO_DISPLAY and name not in LOCALE_VARIABLES}
    env.update(extra, LC_ALL=locale)
    return env


def c_library_words(locale, error):
    """What the C library says of an error number in the locale."""
    return subprocess.run(
        [sys.executable, "-c", "import locale, os, sys; locale.setlocale(locale.LC_ALL, ''); "
         "print(os.strerror(int(sys.argv[1])))", str(error)],
        env=dict(os.environ, LC_ALL=locale), capture_output=True, text=True, check=True,
        timeout=TIMEOUT).stdout.strip()


def hidden(text):
    """The control and format characters of a text, which no line may carry."""
    return [char for char in text if ord(char) < 0x20 or 0x7f <= ord(char) <= 0x9f
            or unicodedata.category(char) in ("Cf", "Zl", "Zp")]


def unusable(folder, kind, locale, words):
    """Makes a runtime directory of the kind in the folder; returns its path
    and why the program cannot use it, as it says it."""
    path = os.path.join(folder, HOSTILE if kind == "hostile file" else "runtime")
    shown = os.path.join(folder, HOSTILE_SHOWN) if kind == "hostile file" else path
    if kind in ("0777", "0750"):
        os.mkdir(path)
        os.chmod(path, int(kind, 8))
        return path, words["mode"] % (path, kind)
    if kind == "owner":
        # Only root gives a directory away; anyone else meets root's.
        if os.geteuid() != 0:
            return "/root", words["owner"] % ("/root", 0, os.geteuid())
        os.mkdir(path, 0o700)
        os.chown(path, 65534, -1)
        return path, words["owner"] % (path, 65534, 0)
    if kind in ("file", "hostile file"):
        open(path, "w").close()
        return path, "%s: %s" % (shown, c_library_words(locale, errno.ENOTDIR))
    if kind == "link":
        os.mkdir(os.path.join(folder, "elsewhere"), 0o700)
        os.symlink(os.path.join(folder, "elsewhere"), path)
        return path, words["link"] % path
    path = os.path.join(folder, "gone", "runtime")
    return path, "%s: %s" % (path, c_library_words(locale, errno.ENOENT))


def said(result):
    try:
        return result.stderr.decode()
    except UnicodeDecodeError as error:
        raise Failure("what it wrote is no UTF-8 text (%s): %r" % (error, result.stderr))


def expect_lines(result, expected_first, words):
    """Status 1; the program's line of the runtime directory, then Qt's failure."""
    err = said(result)
    lines = err.splitlines()
    if result.returncode != 1 or len(lines) != 2 or lines[0] != expected_first \
            or not lines[1].startswith(words["qt"]) or hidden(err.replace("\n", "")) or "QStandardPaths" in err:
        raise Failure("status %d, stderr %r; expected 1, %r, then Qt's failure"
                      % (result.returncode, err, expected_first))


def check_runtime_directory(binary, kind, locale, words):
    """Without a display: the line of the directory once, then Qt's failure."""
    with tempfile.TemporaryDirectory() as folder:
        runtime, why = unusable(folder, kind, locale, words)
        # TMPDIR: where Qt falls back to a directory of its own.
        fallback = os.path.join(folder, "runtime-" + pwd.getpwuid(os.geteuid()).pw_name)
        env = environment(locale, {"XDG_RUNTIME_DIR": runtime, "TMPDIR": folder})
        result = subprocess.run([binary], env=env, capture_output=True, timeout=TIMEOUT)
        expect_lines(result, words["replaced"] % (fallback, why), words)


def check_no_fallback(binary, locale, words):
    """Qt's own directory cannot be had either (a file stands in its place):
    no check for another copy, and the session's directory is why."""
    with tempfile.TemporaryDirectory() as folder:
        runtime, why = unusable(folder, "0777", locale, words)
        open(os.path.join(folder, "runtime-" + pwd.getpwuid(os.geteuid()).pw_name), "w").close()
        env = environment(locale, {"XDG_RUNTIME_DIR": runtime, "TMPDIR": folder})
        result = subprocess.run([binary], env=env, capture_output=True, timeout=TIMEOUT)
        expect_lines(result, words["not checking"] % why, words)


def check_warning_of_lines(binary, locale):
    """Qt's warning of a style it does not have is two lines: each is said
    as a line of its own, marked as the program's, its tab left out."""
    with tempfile.TemporaryDirectory() as runtime:
        env = environment(locale, {"XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "offscreen"})
        program = subprocess.Popen([binary, "-style", "nosuch\x1b[2J"], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            err = b""
            deadline = time.monotonic() + TIMEOUT
            while b"Available styles" not in err and time.monotonic() < deadline:
                if select.select([program.stderr], [], [], 0.1)[0]:
                    chunk = os.read(program.stderr.fileno(), 4096)
                    if not chunk:
                        break
                    err += chunk
        finally:
            program.terminate()
            program.communicate(timeout=TIMEOUT)
        lines = err.decode().splitlines()
        first = "zeplo: QApplication: invalid style override 'nosuch\\x1B[2J' passed, ignoring it."
        if len(lines) < 2 or lines[0] != first or not lines[1].startswith("zeplo: Available styles: "):
            raise Failure("stderr %r; expected %r, then zeplo: Available styles: ..." % (err, first))


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip())
    failures = []
    for locale, words in WORDS.items():
        checks = [("a runtime directory: " + kind, lambda kind=kind: check_runtime_directory(argv[1], kind, locale, words))
                  for kind in KINDS]
        checks.append(("no directory in its place", lambda: check_no_fallback(argv[1], locale, words)))
        checks.append(("a warning of Qt's of two lines", lambda: check_warning_of_lines(argv[1], locale)))
        for what, check in checks:
            try:
                check()
            except (Failure, subprocess.TimeoutExpired) as failure:
                failures.append("%s (%s): %s" % (what, locale, failure))
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("PASS: %d runtime directories and a warning of two lines in %d languages" % (len(KINDS) + 1, len(WORDS)))


if __name__ == "__main__":
    main(sys.argv)
