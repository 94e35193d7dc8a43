"""Orca on a test's desktop, as a blind user runs it: it speaks into its
debug log (`SPEECH OUTPUT: '…'`), which the flows read.

Orca writes its log as Python writes any file, in blocks of 8 KiB, so the
last phrase could wait for the next event; a terminal gets each line as it
is written, so its log goes to a pseudo-terminal of the flow's own.

Orca refuses to start while another `orca` of the same user runs anywhere
on the machine, so it runs in a process namespace of its own, where it sees
only itself. Its settings are its own too: speech on, and nothing else that
would speak (key echo, tutorial messages) or need a device (braille, sound).
"""

import json
import os
import re
import subprocess
import threading

from accessible import role_name
from common import Failure, wait_for

SETTINGS = {
    "enableSpeech": True,
    "enableBraille": False,
    "enableSound": False,
    "enableTutorialMessages": False,
    "enableKeyEcho": False,
    "enableEchoByCharacter": False,
    "enableEchoByWord": False,
}
# Orca's own words, where its releases differ: the role words it says after
# a name, by the role's words, and its English left untranslated (Orca 48
# says the push button and the combo box roles in English, a window that
# becomes active by its title alone, and a box that Tab selects, when its
# caret's move reaches Orca before its focus, by its name alone).
ROLE_WORDS = {
    43: {"push button": "プッシュボタン", "text": "テキスト", "frame": "フレーム",
         "combo box": "editable combo box", "list item": "", "dialog": "ダイアログ", "alert": "警告",
         "notification": "通知", "menu": "メニュー", "menu item": "", "list": ""},
    48: {"push button": "button", "text": "", "frame": "",
         "combo box": "editable combo box", "list item": "", "dialog": "ダイアログ", "alert": "警告",
         "notification": "通知", "menu": "メニュー", "menu item": "", "list": ""},
}
# Orca 43 writes the voice right after the phrase ('…'{…} or '…'[…]), Orca
# 48 after a space.
_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?[\{\[]|$)", re.S)
# A phrase of several lines goes on in the lines after, each indented as far
# as the time and the dash before the first.
_GOES_ON = " " * len("00:00:00.000000 - ")


def spoken(line):
    """The phrase that a line of Orca's debug log says Orca spoke, or None."""
    match = _SPOKEN.search(line)
    return match.group(1) if match else None


def caret_taken_in(lines, name, offset):
    """Whether these lines of Orca's debug log say it took in the caret of the
    box of that name at that offset (Orca 43 writes `[text | NAME] (10,0,0)`,
    Orca 48 `[text: 'NAME'] in … (10, 0, 0)`)."""
    moved = re.compile(r"Dequeued object:text-caret-moved (?:for )?\[text(?: \| |: ')%s'?\] .*?\(%d, ?0, ?0\)"
                       % (re.escape(name), offset))
    return any(moved.search(line) for line in lines)


_QUEUEING = re.compile(r"[\d:.]+ - EVENT MANAGER: Queueing ")
_DEQUEUED = re.compile(r"[\d:.]+ - EVENT MANAGER: Dequeued ")


def caught_up(lines):
    """Whether these lines of Orca's debug log, all it has written, say that
    Orca has taken in every event it has queued."""
    queued = sum(bool(_QUEUEING.match(line)) for line in lines)
    return queued == sum(bool(_DEQUEUED.match(line)) for line in lines)


def spoken_phrases(lines):
    """The phrases that these lines of Orca's debug log say it spoke, those
    of several lines whole."""
    phrases = []
    index = 0
    while index < len(lines):
        line = lines[index]
        index += 1
        if "SPEECH OUTPUT: '" not in line:
            continue
        while spoken(line) is None and index < len(lines) and lines[index].startswith(_GOES_ON):
            line += "\n" + lines[index][len(_GOES_ON):]
            index += 1
        phrase = spoken(line)
        if phrase is not None:
            phrases.append(phrase)
    return phrases


def version():
    """Orca's major release number."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"(\d+)\.", said).group(1))


class Orca:
    """Orca started on a desktop; phrases() is what it has said so far."""

    def __init__(self, desk):
        self.release = version()
        if self.release not in ROLE_WORDS:
            raise Failure("Orca %d: its role words are known for Orca %s only" % (self.release, sorted(ROLE_WORDS)))
        self.words = ROLE_WORDS[self.release]
        folder = os.path.join(desk.root, "orca")
        os.mkdir(folder)
        profile = dict(SETTINGS, profile=["Default", "default"])
        with open(os.path.join(folder, "user-settings.conf"), "w") as settings:
            json.dump({"general": profile, "profiles": {"default": profile}, "pronunciations": {},
                       "keybindings": {}}, settings)
        self.lines = []
        # Orca's whole log, for a developer who asks for it by ZEPLO_ORCA_LOG.
        copy = os.environ.get("ZEPLO_ORCA_LOG")
        self._copy = open(copy, "w", encoding="utf-8") if copy else None
        terminal, log = os.openpty()
        threading.Thread(target=self._read, args=(terminal,), daemon=True).start()
        namespace = ["unshare", "--pid", "--fork", "--mount-proc"]
        if os.geteuid() != 0:
            namespace[1:1] = ["--user", "--map-root-user"]
        # The flow holds the terminal open: without a writer, reading it fails.
        self._log = log
        desk.start(namespace + ["orca", "-u", folder, "--debug-file=" + os.ttyname(log)])
        self.heard = 0
        self.wait("Screen reader on", "Orca to start")

    def _read(self, terminal):
        pending = b""
        while True:
            try:
                chunk = os.read(terminal, 65536)
            except OSError:  # Orca has ended
                return
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            lines = [line.decode(errors="replace").rstrip("\r") for line in lines]
            self.lines.extend(lines)
            if self._copy is not None:
                self._copy.write("".join(line + "\n" for line in lines))
                self._copy.flush()

    def phrases(self):
        return spoken_phrases(list(self.lines))

    def wait(self, phrase, what=None, timeout=60):
        """Waits for Orca to say a phrase that holds these words (or matches
        this compiled pattern), after what the last wait heard; returns the
        phrase."""
        heard = phrase.search if isinstance(phrase, re.Pattern) else (lambda said: phrase in said)

        def said():
            phrases = self.phrases()
            for index in range(self.heard, len(phrases)):
                if heard(phrases[index]):
                    self.heard = index + 1
                    return phrases[index]
            return None
        try:
            return wait_for(said, what or "Orca to say %r" % phrase, timeout)
        except Failure as failure:
            raise Failure("%s; it said %s, before that %s" % (failure, self.phrases()[self.heard:], self.phrases()[max(0, self.heard - 6):self.heard]))

    def wait_caught_up(self):
        """Waits until Orca has taken in every event it has queued. Orca 48
        takes a box's text events after the focus events that came with them:
        one taken in after the next key has moved the focus to that box makes
        Orca take the box as focused without saying so. A blind user hears
        Orca catch up before the next key; so does a flow."""
        wait_for(lambda: caught_up(list(self.lines)), "Orca to take in the events it has queued")

    def mark(self):
        """Where Orca's log stands now, for wait_caret."""
        return len(self.lines)

    def wait_caret(self, name, offset, since):
        """Waits until Orca, since the mark, has taken in the caret of the box
        of that name at that offset. Orca takes a box's text events after
        the focus events that came with them; one taken in after Tab has
        moved the focus back to that box would make Orca take the box as
        focused without saying so."""
        wait_for(lambda: caret_taken_in(self.lines[since:], name, offset),
                 "Orca to take in the caret at %d in %r" % (offset, name))

    def role(self, role_name):
        """The words Orca says for a role, as at-spi names the role."""
        return self.words[role_name]

    def wait_control(self, name, role_name):
        """Waits for Orca to say a control's name and role (Orca 48 says a
        combo box's value between them)."""
        words = self.role(role_name)
        if not words:
            return self.wait(name)
        return self.wait(re.compile(re.escape(name) + r"(?: .*)? " + re.escape(words)))


def spoken_name(accessible):
    """A control's name as Orca says it: a combo box (or its field) by the
    label that names it."""
    import pyatspi
    combo = accessible if accessible.getRole() == pyatspi.ROLE_COMBO_BOX else accessible.parent
    if combo is not None and combo.getRole() == pyatspi.ROLE_COMBO_BOX:
        for relation in combo.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
        return combo.name
    return accessible.name


def spoken_role(accessible):
    import pyatspi
    parent = accessible.parent
    if accessible.getRole() == pyatspi.ROLE_TEXT and parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX:
        return "combo box"
    return role_name(accessible)
