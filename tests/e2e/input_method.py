"""Dates and amounts typed the way Japanese users type them: through an
input method with mozc, fcitx5 (fcitx5-mozc) or IBus (ibus-mozc, GNOME's
Japanese default), romaji composed, converted with Space and committed with
Return, into the date boxes of the day-count and age windows; and the keys
of a date and an amount typed in mozc's Japanese mode as they are, so that
their separators, sign and point arrive as mozc writes them (・ between the
numbers of a date; − ， ． beside digits), into the day-count and
consumption-tax windows; and the dates that mozc offers for きょう, あした and
きのう, each of its candidates committed in turn, every one written with
digits read as its day in the day-count window, and those of きょう as today
in the day-of-week and age windows (the flow says which mozc offered).
Otherwise driven like the other flows; flows.py runs them as
input_method_fcitx5 and input_method_ibus.

mozc serves no root process, and CI runs as root. So when started as root
the flow's process creates a system user of its own (no password, no login
shell) and becomes that user before the desktop starts and before it loads
the accessibility library (as_flow_user): the display, the session and
accessibility buses, openbox, the input method, mozc, the program and this
process's accessibility client then all belong to one user, whom the buses
let in as their owner, and nothing needs a policy or a second process of
its own. Its modules are loaded by then, so only the binary must be
reachable by that user, and a copy of it is run. Everything keeps its files
in the desktop's temporary home. Started by any other user, whom mozc
serves, the flow runs as that user.
"""

import contextlib
import datetime
import glob
import os
import pwd
import re
import shutil
import subprocess
import tempfile
import time

import common
from accessible import atspi, extents, find, focused, selection_of, text_of
from common import Failure, expect, expect_equal, skip, wait_for
from desktop import require_desktop
from pages import Session
from tools.consumption_tax import TAX_RESULTS, choose_row
from xtest import CONTROL, KEY_RETURN, KEY_SPACE, KEY_TAB

USER = "zeplo-e2e"
# US keys, and mozc as the input method that fcitx5-remote -s switches to.
PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
"""

# mozc's engine for IBus, composing Hiragana as soon as it is chosen: by
# default it starts with direct input, until the user presses 半角/全角.
MOZC_IBUS_CONFIG = """engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
"""

# mozc's settings (its config1.db, a serialized mozc.config.Config) with one
# field: history_learning_level (50) NO_HISTORY (2). mozc puts the candidate it
# last committed for a reading first, and its date candidates after the word
# they stand for, so that where each stands would change with each commit;
# learning nothing, it offers the same candidates in the same order each time.
MOZC_CONFIG = b"\x90\x03\x02"

FIRST, SECOND, COUNT = "開始日", "終了日", "結　果"
BIRTH, AGE, RESULT, CLEAR, BACK = "生年月日", "年齢", "結果", "クリア", "戻る"
AMOUNT, ROUNDING = "金額", "端数処理"
ERA_DATE = re.compile(r"(平成|昭和)(\d+)年(\d+)月(\d+)日")  # \d: full-width digits too, as mozc writes them
# Keys typed in mozc's Japanese mode and committed unconverted, and what mozc
# commits for them: full-width digits, ・ for / between them; but beside
# digits mozc writes - , . as its number forms − ， ． rather than ー 、 。
SEPARATED_DATE = ("2008/11/28", "２００８・１１・２８")
AMOUNT_KEYS = ("-1,000.5", "−１，０００．５")
# The tax on -1000.5, with it and without it, each rounded down.
AMOUNT_ROUNDED_DOWN = ("-51", "-1051", "-951")


def require(method):
    require_desktop()
    common.require(method.NEEDED)
    missing = {package for pattern, package in method.PLUGINS.items() if not glob.glob(pattern)}
    if missing:
        skip("needs the Debian packages: %s (scripts/test installs them)" % " ".join(sorted(missing)))


def system_user():
    """The flow's own user, created where it is missing. Several flows may
    start side by side, so one that finds /etc/passwd locked tries again."""
    last = []

    def created():
        try:
            return pwd.getpwnam(USER)
        except KeyError:
            pass
        try:
            done = subprocess.run(["useradd", "--system", "--create-home", "--shell", "/usr/sbin/nologin",
                                   "--comment", "ZEPLO end-to-end tests", USER], capture_output=True, text=True)
        except OSError as error:
            raise Failure(str(error))
        last[:] = [done.stderr.strip()]
        return None
    try:
        return wait_for(created, "the user " + USER)
    except Failure as failure:
        skip("cannot create the user %s for mozc, which serves no root process: %s %s"
                     % (USER, failure, "".join(last)))


def become_unprivileged(binary):
    """As root: becomes the flow's own user and returns a copy of the binary
    that this user can run (the build tree may be closed to others), and
    the folder that holds it, to be removed at the end. Otherwise: the
    binary, and no folder."""
    if os.geteuid() != 0:
        return binary, None
    account = system_user()
    folder = tempfile.mkdtemp(prefix="zeplo-e2e-program-")
    copy = os.path.join(folder, os.path.basename(binary))
    shutil.copy2(binary, copy)
    for path in (folder, copy):
        os.chown(path, account.pw_uid, account.pw_gid)
    os.setgroups([])
    os.setgid(account.pw_gid)
    os.setuid(account.pw_uid)
    os.environ.update(HOME=account.pw_dir, USER=USER, LOGNAME=USER)
    os.chdir("/")
    return copy, folder


class Fcitx5:
    """fcitx5 on the desktop, with the profile above in the desktop's home."""

    NEEDED = {
        "fcitx5": "fcitx5",
        "fcitx5-remote": "fcitx5",
        "/usr/lib/mozc/mozc_server": "fcitx5-mozc",
        "dbus-send": "dbus-bin",
    }
    # The Qt 6 plug-in that connects the program to fcitx5, and mozc's fcitx5 engine.
    PLUGINS = {
        "/usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so": "fcitx5-frontend-qt6",
        "/usr/lib/*/fcitx5/fcitx5-mozc.so": "fcitx5-mozc",
    }
    ENVIRONMENT = {"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"}

    def __init__(self, desk):
        self.desk = desk
        desk.write_config("fcitx5/profile", PROFILE)
        desk.start(["fcitx5"])
        # fcitx5-remote would have D-Bus start a second fcitx5 while this one is on its way.
        desk.wait_for_bus_name("org.fcitx.Fcitx5", "fcitx5 on the session bus")

    def remote(self, *arguments):
        return self.desk.run(["fcitx5-remote"] + list(arguments)).strip()

    def mozc(self):
        """Switches the box that has the focus to mozc, once fcitx5 knows
        that the box has it."""
        def switched():
            self.remote("-s", "mozc")
            return self.remote("-n") == "mozc"
        wait_for(switched, "mozc in the box")

    def off(self):
        def closed():
            self.remote("-c")
            return self.remote() == "1"
        wait_for(closed, "the input method off in the box")


class IBus:
    """ibus-daemon on the desktop, without its panel and its emoji typing,
    its address in a file of the desktop's own (IBUS_ADDRESS_FILE, which
    the program's IBus plug-in reads too). IBus types with one engine in
    every box: mozc, or the US keyboard, chosen over IBus's own bus, since
    `ibus engine` would also reset the X keyboard map with setxkbmap."""

    NEEDED = {
        "ibus-daemon": "ibus",
        "/usr/lib/ibus-mozc/ibus-engine-mozc": "ibus-mozc",
        "/usr/lib/mozc/mozc_server": "ibus-mozc",
        "dbus-send": "dbus-bin",
    }
    # IBus's Qt 6 plug-in comes with Qt itself.
    PLUGINS = {"/usr/lib/*/qt6/plugins/platforminputcontexts/libibusplatforminputcontextplugin.so": "libqt6gui6"}
    ENVIRONMENT = {"QT_IM_MODULE": "ibus", "XMODIFIERS": "@im=ibus"}

    def __init__(self, desk):
        self.desk = desk
        desk.write_config("mozc/ibus_config.textproto", MOZC_IBUS_CONFIG)
        self.address_file = desk.env["IBUS_ADDRESS_FILE"] = os.path.join(desk.root, "ibus-address")
        desk.start(["ibus-daemon", "--panel=disable", "--emoji-extension=disable", "--cache=none"])
        self.address = wait_for(self._address, "ibus-daemon's address")

    def _address(self):
        with open(self.address_file) as lines:
            return [line.split("=", 1)[1].strip() for line in lines if line.startswith("IBUS_ADDRESS=")][0]

    def call(self, method, *arguments):
        return self.desk.run(["dbus-send", "--bus=" + self.address, "--print-reply", "--dest=org.freedesktop.IBus",
                              "/org/freedesktop/IBus", method] + list(arguments))

    def choose(self, engine):
        def chosen():
            self.call("org.freedesktop.IBus.SetGlobalEngine", "string:" + engine)
            described = self.call("org.freedesktop.DBus.Properties.Get", "string:org.freedesktop.IBus",
                                  "string:GlobalEngine")
            return re.search(r'string "IBusEngineDesc"\s+array \[\s*\]\s+string "%s"' % re.escape(engine), described)
        wait_for(chosen, "IBus to type with " + engine)

    def mozc(self):
        self.choose("mozc-jp")

    def off(self):
        self.choose("xkb:us::eng")


def ink(desk, control):
    """How many columns of the control hold something dark on the screen:
    text, or a preedit; an empty box shows at most its text cursor."""
    x, y, width, height = extents(control)
    rows = desk.pixels(x + 2, y + 2, width - 4, height - 4)
    return sum(1 for column in zip(*rows) if any(max(pixel) < 128 for pixel in column))


def commit(window, name, keys, choose=()):
    """Types the keys through mozc into the box, which has the focus and
    holds no text or only selected text, then the keys that choose the kanji
    (Space converts and each Space after it goes on to the next candidate,
    Tab takes mozc's suggestion; none commits the keys as mozc composed them)
    and Return to commit. Checks that the text is composed in the box without
    reaching its text before the commit; returns what is committed."""
    box = window.box(name)
    window.desktop.type_text(keys)
    try:
        wait_for(lambda: ink(window.desktop, box) >= 20, "the composition of %r to show in %r" % (keys, name))
    except Failure as failure:
        raise Failure("%s; the box holds %r" % (failure, window.text(name)))
    expect_equal(window.text(name), "", "the text of %r while %r is composed" % (name, keys))
    for key in choose:
        window.desktop.key(key)
    window.desktop.key(KEY_RETURN)
    try:
        return wait_for(lambda: window.text(name), "%r to be committed into %r" % (keys, name))
    except Failure as failure:
        raise Failure("%s; the program shows %s" % (failure, window.program.describe_windows()))


def compose(window, name, romaji, expected, choose=KEY_SPACE):
    """Composes the romaji through mozc into the box and converts it with
    `choose`; checks that what is committed is the era date expected (era,
    year, month, day)."""
    text = commit(window, name, romaji, [choose])
    match = ERA_DATE.fullmatch(text)
    expect(match and (match[1],) + tuple(int(part) for part in match.groups()[1:]) == expected,
           "mozc committed %r into %r for %r, expected the era date %s" % (text, name, romaji, expected))
    window.wait_focus(name, " after the commit")


def day_count(session, im):
    window = session.open_tool("Form1")
    window.wait_focus(FIRST, " when the window opens")
    im.mozc()
    compose(window, FIRST, "heisei20nen10gatu28niti", ("平成", 20, 10, 28))
    second = window.box(SECOND)
    window.desktop.click(second)
    wait_for(lambda: focused(window.accessible) == second, "the focus in %r" % SECOND)
    im.off()
    window.type_here(second, "2008/10/31")
    window.click(COUNT)
    window.message("結果", None, "この間の日数は、3日です", "mouse")
    window.wait_focus(COUNT, " after the count")

    # The keys of a date with separators, in Japanese mode, over the date
    # typed directly.
    select_all(window, SECOND)
    im.mozc()
    keys, committed = SEPARATED_DATE
    expect_equal(commit(window, SECOND, keys), committed, "what mozc commits for the keys %r" % keys)
    window.click(COUNT)
    window.message("結果", None, "この間の日数は、31日です", "mouse")
    window.wait_focus(COUNT, " after the count of %r" % committed)
    return window


def select_all(window, name):
    """Clicks into the box and selects its whole text, with the input method
    off, so that what is composed next takes its place."""
    box = window.box(name)
    window.desktop.click(box)
    wait_for(lambda: focused(window.accessible) == box, "the focus in %r" % name)
    window.desktop.chord(CONTROL, ord("a"))
    wait_for(lambda: selection_of(box) == [(0, len(text_of(box)))], "the text of %r to be selected" % name)


def consumption_tax(session, im):
    """An amount with a sign, a thousands separator and a point, typed in
    Japanese mode, and the tax worked out when a rounding is picked."""
    window = session.open_tool("Form6")
    window.wait_focus(AMOUNT, " when the window opens")
    im.mozc()
    keys, committed = AMOUNT_KEYS
    expect_equal(commit(window, AMOUNT, keys), committed, "what mozc commits for the keys %r" % keys)
    combo = window.control("なし", atspi().ROLE_COMBO_BOX)
    choose_row(window, combo, "pick", "切り捨て")
    for box, value in zip(TAX_RESULTS, AMOUNT_ROUNDED_DOWN):
        window.wait_text(box, value, " for %r rounded down" % committed)
    expect_equal(text_of(find(combo, atspi().ROLE_TEXT)), "切り捨て", "the combo's field")
    return window


def wait_age(window, year, started):
    """Waits for the age of someone born on 1 January of the year, as of a
    local date seen since started: the years between, whether the day of the
    month counts or not."""
    def shown():
        years = {time.localtime(second).tm_year for second in range(int(started), int(time.time()) + 1)}
        return window.text(AGE) in {str(now - year) for now in years}
    try:
        wait_for(shown, "the age of someone born on %d/01/01 in %r" % (year, AGE))
    except Failure as failure:
        raise Failure("%s; it holds %r" % (failure, window.text(AGE)))


def age(session, im):
    """A Tab in the birth date runs the calculation, yet the keys that
    compose a date, a Tab among them, must go to mozc, and the committed
    text to the box."""
    window = session.open_tool("Form7")
    window.wait_focus(BIRTH, " when the window opens")
    im.mozc()
    compose(window, BIRTH, "heisei2nen1gatu1niti", ("平成", 2, 1, 1))
    expect_equal(window.text(AGE), "", "the age after a date is committed")
    started = time.time()
    window.click(RESULT)
    wait_age(window, 1990, started)
    window.wait_focus(RESULT, " after " + RESULT)

    # Now that "結果" has been pressed a Tab that reaches the box computes.
    # While a date is composed mozc takes the Tab to choose its suggestion;
    # once it is committed, the Tab goes to the box.
    window.click(CLEAR)
    window.wait_focus(BIRTH, " after " + CLEAR)
    im.mozc()
    compose(window, BIRTH, "syouwa60nen1gatu1niti", ("昭和", 60, 1, 1), choose=KEY_TAB)
    expect_equal(([w.name for w in session.program.windows()], window.text(AGE)), (["年齢計算"], ""),
                 "the windows and the age after a Tab that chose mozc's suggestion")
    started = time.time()
    window.desktop.key(KEY_TAB)
    window.wait_focus(BACK, " after a Tab in the committed birth date")
    wait_age(window, 1985, started)
    return window


# The words that mozc converts into dates (its date rewriter), as romaji, and
# the day each names, from today.
DAY_WORDS = {"kyou": ("きょう", 0), "asita": ("あした", 1), "kinou": ("きのう", -1)}
WEEKDAY_SENTENCES = ["この日は、%s曜日です" % day for day in "月火水木金土日"]  # by Python's weekday()


def days_seen(started):
    """The local days seen since `started`: one, unless midnight came between."""
    return sorted({datetime.date(*time.localtime(second)[:3])
                   for second in range(int(started), int(time.time()) + 1)})


def written_with_digits(text):
    return any(character.isdigit() for character in text)  # full-width digits too


def date_candidates(window, im, name, romaji, check):
    """Converts the romaji with mozc in the box and commits each candidate in
    turn, as a user goes through them: Space converts, each Space after it
    goes on to the next candidate, Return commits the one shown. A candidate
    written with digits is a form of the date the word names, and is checked
    (`check`, with the box holding it). Goes on until three candidates
    without digits have followed the forms of the date; returns those forms."""
    forms, after, walked = [], 0, []
    for count in range(1, 30):
        box = window.box(name)
        window.desktop.click(box)
        wait_for(lambda: focused(window.accessible) == box, "the focus in %r" % name)
        if window.text(name):
            im.off()
            select_all(window, name)
        im.mozc()
        text = commit(window, name, romaji, [KEY_SPACE] * count)
        walked.append(text)
        if written_with_digits(text):
            forms.append(text)
            check(text)
        elif forms:
            after += 1
            if after == 3:
                print("mozc's candidates for %s in %s: %s" % (romaji, window.caption, " ".join(walked)))
                return forms
    raise Failure("mozc's candidates for %r went on past %s" % (romaji, forms))


def date_words(session, im):
    """What mozc offers for きょう, あした and きのう: each form of the date it
    offers reads as that day. きょう in the day-count, day-of-week and age
    windows, and the two others in the day count, against today typed."""
    started = time.time()
    window = session.open_tool("Form1")
    today = days_seen(started)[0]
    second = window.box(SECOND)
    window.desktop.click(second)
    wait_for(lambda: focused(window.accessible) == second, "the focus in %r" % SECOND)
    im.off()
    window.type_here(second, today.strftime("%Y/%m/%d"))

    def counted_from(offset):
        # From the day the word names to today: less the offset, as of the day mozc converted it.
        def check(text):
            window.click(COUNT)
            box, shown = window.program.message("結果", None)
            expect(shown in {"この間の日数は、%d日です" % ((today - day).days - offset) for day in days_seen(started)},
                   "the count from %r to %s: %r" % (text, today, shown))
            window.desktop.click(find(box, atspi().ROLE_PUSH_BUTTON, "OK"))
            wait_for(lambda: box not in window.program.windows(), "the message box to close")
            window.program.window(window.caption)
        return check
    offered = {}
    for romaji, (word, offset) in DAY_WORDS.items():
        offered[word] = date_candidates(window, im, FIRST, romaji, counted_from(offset))
    session.back(window)

    window = session.open_tool("Form5")

    def weekday(text):
        window.click(RESULT)
        sentences = {WEEKDAY_SENTENCES[day.weekday()] for day in days_seen(started)}
        wait_for(lambda: window.text("曜日") in sentences, "the weekday of %r; it holds %r" % (text, window.text("曜日")))
        window.click(CLEAR)
        window.wait_text("日付", "", " after " + CLEAR)
    forms = date_candidates(window, im, "日付", "kyou", weekday)
    expect_equal(forms, offered["きょう"], "the forms mozc offers for きょう in the day-of-week window")
    session.back(window)

    window = session.open_tool("Form7")

    def age_zero(text):
        window.click(RESULT)
        window.wait_text(AGE, "0", " for someone born on %r, today" % text)
        window.click(CLEAR)
        window.wait_text(AGE, "", " after " + CLEAR)
    forms = date_candidates(window, im, BIRTH, "kyou", age_zero)
    expect_equal(forms, offered["きょう"], "the forms mozc offers for きょう in the age window")
    for word, forms in offered.items():
        print("mozc offers for %s: %s" % (word, "  ".join(forms)))
    return window


@contextlib.contextmanager
def as_flow_user(method, binary):
    """Before the desktop starts: skips where the input method's packages
    are missing and, as root, becomes the flow's own user (see the module's
    text); gives the binary to run, and removes its copy at the end."""
    require(method)
    binary, folder = become_unprivileged(binary)
    try:
        yield binary
    finally:
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


def typed_through(method):
    """The flow of the input method (Fcitx5 or IBus) on openbox."""
    def flow(desk, binary):
        desk.write_config("mozc/config1.db", MOZC_CONFIG)
        im = method(desk)
        session = Session(desk, binary, **method.ENVIRONMENT)
        session.back(day_count(session, im))
        session.back(age(session, im))
        session.back(consumption_tax(session, im))
        date_words(session, im)
    return flow
