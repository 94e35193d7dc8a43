"""Orca on a test's desktop, as a blind user runs it, speaking through a
speech-dispatcher of the desktop's own: the flows hear each phrase in
Orca's debug log (`SPEECH OUTPUT: '…'`) and in what speech-dispatcher
handed on to be spoken, and the two must agree.

Orca writes its log as Python writes any file, in blocks of 8 KiB, so the
last phrase could wait for the next event; a terminal gets each line as it
is written, so its log goes to a pseudo-terminal of the flow's own.

Orca refuses to start while another `orca` of the same user runs anywhere
on the machine, so it runs in a process namespace of its own, where it sees
only itself. Its settings are its own too: speech on, and nothing else that
would speak (key echo, tutorial messages) or need a device (braille, sound).

speech-dispatcher runs with a configuration of the desktop's own (in its
XDG_CONFIG_HOME, where an autospawned one would read it too) and a socket in
its runtime directory, whatever voices the machine has: its one output
module is the generic module, whose command appends each piece of a phrase
to a file the flow reads (see MODULE_CONFIG), and its sound goes to ALSA's
null device, so that nothing needs a sound card. Where there is none, the
machine's own set-up hangs Orca: a voice such as espeak-ng hands its sound
to the server, which finds no device and never answers Orca again, and
Orca's speech calls wait for the answer.
"""

import json
import os
import re
import socket
import subprocess
import threading
import unicodedata

from accessible import role_name
from common import Failure, require, wait_for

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
# speech-dispatcher's own settings: the harness's module alone. It keeps a
# module only where the module's sound output opens, the generic module's
# too, which plays nothing itself: ALSA's null device opens without a card.
SPEECHD_CONFIG = """\
LogLevel 3
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "harness" "sd_generic" "harness.conf"
DefaultModule "harness"
"""
# The generic module runs its command once for each piece of a phrase (it
# cuts a phrase at a blank line), from one process for the whole phrase:
# the command appends that process's number and the piece, each ended by a
# NUL, to the file that SPOKEN_VARIABLE names. It recodes the text into
# the language's character set, UTF-8 here; a language that is not listed
# would be recoded to Latin-1.
MODULE_CONFIG = r"""
GenericExecuteSynth "printf \'%s\\0%s\\0\' \"$PPID\" \'$DATA\' >> \"$ZEPLO_E2E_SPOKEN\""
GenericMaxChunkLength 100000
GenericDelimiters ""
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ja" "MALE1" "ja"
AddVoice "en" "MALE1" "en"
"""
SPOKEN_VARIABLE = "ZEPLO_E2E_SPOKEN"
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


_INTERRUPTED = re.compile(r"[\d:.]+ - DEFAULT: Interrupting presentation")


def speech_events(lines):
    """What these lines of Orca's debug log say it did with its speech, in
    order: each phrase it spoke, those of several lines whole, and None
    where it interrupted itself (which drops what speech-dispatcher has not
    yet handed on)."""
    events = []
    index = 0
    while index < len(lines):
        line = lines[index]
        index += 1
        if _INTERRUPTED.match(line):
            events.append(None)
            continue
        if "SPEECH OUTPUT: '" not in line:
            continue
        while spoken(line) is None and index < len(lines) and lines[index].startswith(_GOES_ON):
            line += "\n" + lines[index][len(_GOES_ON):]
            index += 1
        phrase = spoken(line)
        if phrase is not None:
            events.append(phrase)
    return events


def received_phrases(data):
    """The phrases that speech-dispatcher's module wrote (MODULE_CONFIG):
    the pieces that one process wrote, one after the other, are one phrase.
    A piece still being written is left for later."""
    fields = data.split(b"\0")[:-1]
    phrases = []
    writer = None
    for pid, piece in zip(fields[0::2], fields[1::2]):
        if pid == writer:
            phrases[-1] += piece
        else:
            phrases.append(piece)
        writer = pid
    return [phrase.decode(errors="replace") for phrase in phrases]


class Reading:
    """How what speech-dispatcher received can be what Orca said.

    Orca's phrases come in runs, each ended by an interruption but the last.
    speech-dispatcher hands on the phrases of a run in order; an
    interruption drops those it has not handed on, and may cut short the
    one being written after a piece. The last run arrives whole, in time.
    speech-dispatcher hands on a phrase in Unicode's compatibility form
    (NFKC: full-width colon and digits as ASCII, U+3000 as a blank), and
    Orca sends it no empty phrase.

    A state (p, r) is a place in both: phrases from p on still to come, or
    to be dropped, as records from r on."""

    def __init__(self, events, received):
        # Orca's phrases as it said them, and as speech-dispatcher hands
        # them on.
        self.said = []
        self.phrases = []
        # Where the run of each phrase ends, or None in the last run.
        self.run_ends = []
        run = []
        for event in events:
            if event is None:
                for index in run:
                    self.run_ends[index] = len(self.phrases)
                run = []
            else:
                run.append(len(self.phrases))
                self.said.append(event)
                self.phrases.append(unicodedata.normalize("NFKC", event))
                self.run_ends.append(None)
        self.received = received

    def _moves(self, p, r):
        """The states after phrase p, with record r next."""
        phrase, end = self.phrases[p], self.run_ends[p]
        if not phrase:
            return [(p + 1, r)]
        moves = []
        if r < len(self.received):
            record = self.received[r]
            if record == phrase:
                moves.append((p + 1, r + 1))
            elif end is not None and record and phrase.startswith(record):
                moves.append((end, r + 1))
        if end is not None:
            moves.append((end, r))
        return moves

    def _ends(self, first, start, whole):
        """Whether the records from r on can be the phrases from p on, for
        each state from (first, start): whole, with everything said
        received, or as far as it has come, the last record perhaps a
        phrase's first pieces."""
        count, records = len(self.phrases), len(self.received)
        ends = {}
        # Whether every phrase from p on may be dropped, or was never sent.
        droppable = True
        for p in range(count, first - 1, -1):
            if p < count:
                droppable = droppable and (not self.phrases[p] or self.run_ends[p] is not None)
            for r in range(records, start - 1, -1):
                if r == records:
                    ends[p, r] = droppable or not whole
                elif p == count:
                    ends[p, r] = False
                elif (not whole and r == records - 1 and self.received[r]
                      and self.phrases[p].startswith(self.received[r])):
                    ends[p, r] = True
                else:
                    ends[p, r] = any(ends[move] for move in self._moves(p, r))
        return ends

    def _ends_from(self, states, whole):
        return self._ends(min(p for p, _ in states), min(r for _, r in states), whole)

    def agrees(self, states, whole=False):
        """Whether the records can be the phrases from one of these states
        on."""
        ends = self._ends_from(states, whole)
        return any(ends[state] for state in states)

    def heard(self, states, target):
        """The states after phrase `target`, from one of these states, where
        speech-dispatcher received it whole, or where Orca cut it short
        itself and speech-dispatcher has received what came after (a phrase
        on its way is not yet either), and the rest agrees; and whether
        any of them has it whole."""
        ends = self._ends_from(states, False)
        whole = set()
        # The states already past it have dropped it.
        cut = {state for state in states if state[0] > target}
        reached = states - cut
        pending = list(reached)
        while pending:
            p, r = pending.pop()
            for move in self._moves(p, r):
                if move[0] <= target:
                    if move not in reached:
                        reached.add(move)
                        pending.append(move)
                elif (p == target and move == (p + 1, r + 1)
                      and r < len(self.received) and self.received[r] == self.phrases[p]):
                    if ends[move]:
                        whole.add(move)
                elif move[1] < len(self.received) and ends[move]:
                    cut.add(move)
        return whole | cut, bool(whole)


def version():
    """Orca's major release number."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"(\d+)\.", said).group(1))


class SpeechDispatcher:
    """speech-dispatcher on a desktop, with the harness's own settings (see
    the module's text); received() is what it has handed on so far."""

    def __init__(self, desk):
        desk.write_config("speech-dispatcher/speechd.conf", SPEECHD_CONFIG)
        desk.write_config("speech-dispatcher/modules/harness.conf", MODULE_CONFIG)
        folder = os.path.join(desk.root, "speech-dispatcher")
        os.mkdir(folder)
        self.spoken = os.path.join(folder, "spoken")
        # Where the speech-dispatcher of this runtime directory listens.
        sockets = os.path.join(desk.env["XDG_RUNTIME_DIR"], "speech-dispatcher")
        os.makedirs(sockets, exist_ok=True)
        self.socket = os.path.join(sockets, "speechd.sock")
        desk.start(["speech-dispatcher", "--run-single", "--timeout", "0",
                    "--config-dir", os.path.join(desk.env["XDG_CONFIG_HOME"], "speech-dispatcher"),
                    "--socket-path", self.socket, "--log-dir", folder], **{SPOKEN_VARIABLE: self.spoken})
        wait_for(self._listening, "speech-dispatcher to listen")
        self.address = "unix_socket:" + self.socket

    def _listening(self):
        with socket.socket(socket.AF_UNIX) as client:
            client.connect(self.socket)
        return True

    def received(self):
        try:
            with open(self.spoken, "rb") as spoken:
                return received_phrases(spoken.read())
        except FileNotFoundError:
            return []


class Orca:
    """Orca started on a desktop, and what it has said so far."""

    def __init__(self, desk):
        require({"orca": "orca", "speech-dispatcher": "speech-dispatcher"})
        self.release = version()
        if self.release not in ROLE_WORDS:
            raise Failure("Orca %d: its role words are known for Orca %s only" % (self.release, sorted(ROLE_WORDS)))
        self.words = ROLE_WORDS[self.release]
        self.speech = SpeechDispatcher(desk)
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
        desk.start(namespace + ["orca", "-u", folder, "--debug-file=" + os.ttyname(log)],
                   SPEECHD_ADDRESS=self.speech.address)
        # The phrases heard so far, in Orca's log, and where Orca's phrases
        # and speech-dispatcher's records stand after the last of them, as
        # each way of reading them has it (see Reading).
        self.heard = 0
        self._states = {(0, 0)}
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

    def _reading(self):
        # speech-dispatcher's records first, then Orca's log, which has each
        # phrase before speech-dispatcher does.
        received = self.speech.received()
        return Reading(speech_events(list(self.lines)), received)

    def _since(self, reading):
        """What Orca said and what speech-dispatcher received since the last
        phrase heard, for a failure to show."""
        return "Orca said %s, speech-dispatcher received %s" % (
            reading.said[self.heard:], reading.received[min(r for _, r in self._states):])

    def wait(self, phrase, what=None, timeout=60):
        """Waits for Orca to say a phrase that holds these words (or matches
        this compiled pattern), after what the last wait heard, and for
        speech-dispatcher to receive it whole; returns the phrase. A phrase
        that Orca cut short itself never arrives whole: it is heard once
        speech-dispatcher has received what Orca said after it, and the
        flow says so (Orca 48 speaks a message box that opens on a key
        before it takes in the key, and then breaks off for the key)."""
        holds = phrase.search if isinstance(phrase, re.Pattern) else (lambda said: phrase in said)

        def heard():
            reading = self._reading()
            index = next((index for index in range(self.heard, len(reading.said)) if holds(reading.said[index])),
                         None)
            if index is None:
                return None
            after, whole = reading.heard(self._states, index)
            if not after:
                return None
            if not whole:
                print("Orca cut %r short before speech-dispatcher had it whole" % reading.said[index])
            self.heard, self._states = index + 1, after
            return reading.said[index]
        try:
            return wait_for(heard, what or "Orca to say %r" % phrase, timeout)
        except Failure as failure:
            reading = self._reading()
            if any(holds(said) for said in reading.said[self.heard:]):
                raise Failure("%s: speech-dispatcher did not receive it; %s" % (failure, self._since(reading)))
            raise Failure("%s; it said %s, before that %s" % (
                failure, reading.said[self.heard:], reading.said[max(0, self.heard - 6):self.heard]))

    def wait_caught_up(self):
        """Waits until Orca has taken in every event it has queued, and
        speech-dispatcher has received all that Orca said (but what Orca cut
        short itself). Orca 48 takes a box's text events after the focus
        events that came with them: one taken in after the next key has
        moved the focus to that box makes Orca take the box as focused
        without saying so. A blind user hears Orca catch up before the next
        key; so does a flow."""
        wait_for(lambda: caught_up(list(self.lines)), "Orca to take in the events it has queued")
        try:
            wait_for(lambda: self._reading().agrees(self._states, whole=True),
                     "speech-dispatcher to receive what Orca said")
        except Failure as failure:
            raise Failure("%s: %s" % (failure, self._since(self._reading())))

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
