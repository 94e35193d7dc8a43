"""What Orca spoke, read from the lines of its debug log: Orca 43 writes the
voice right after the phrase, Orca 48 after a space; lines that are not its
speech say nothing. What speech-dispatcher's module wrote of it
(samples/speech-dispatcher-*-spoken.bin), and whether the two agree."""

import os
import unicodedata
import unittest

import sample
import screen_reader


class SpokenPhrases(unittest.TestCase):
    def test_phrase_of_log_line(self):
        for line, phrase in [
            # Orca 43.1 (Debian 12)
            ("06:48:39.884133 - SPEECH OUTPUT: 'Screen reader on.'{'established': False}", "Screen reader on."),
            # Orca 48.1 (Debian 13)
            ("20:32:08.759146 - SPEECH OUTPUT: 'Screen reader on.' {'established': False}", "Screen reader on."),
            ("SPEECH OUTPUT: '日数計算 button.' {'established': False}", "日数計算 button."),
            ("SPEECH OUTPUT: '開始日 テキスト.'[]", "開始日 テキスト."),
            # A phrase with a quote inside it ends at the quote before the voice.
            ("SPEECH OUTPUT: 'it's 令和8年' {'established': False}", "it's 令和8年"),
            ("SPEECH OUTPUT: ''", ""),
            ("20:32:08.759134 - SPEECH: Speak 'Screen reader on.' acss: {'established': False}", None),
            ("SPEECH GENERATOR: _generate_accessible_name: [ZEPLO3.00, {'established': 'False'}]", None),
        ]:
            with self.subTest(line=line):
                self.assertEqual(screen_reader.spoken(line), phrase)

    def test_phrases_of_several_lines(self):
        indent = " " * 18
        lines = [
            "23:44:27.920953 - SPEECH: Last spoke 0.4480 seconds ago",
            "23:44:27.921069 - SPEECH OUTPUT: 'バージョン情報 ダイアログ 　          ZEPLO",
            indent,
            indent + "           Ver3.00",
            indent + "制作：ZEPLO 開発チーム.'{'established': False}",
            "23:44:28.098515 - SPEECH OUTPUT: 'OK プッシュボタン.'{'established': False}",
            "TOTAL PROCESSING TIME: 0.0767",
        ]
        self.assertEqual(screen_reader.speech_events(lines), [
            "バージョン情報 ダイアログ 　          ZEPLO\n\n           Ver3.00\n制作：ZEPLO 開発チーム.",
            "OK プッシュボタン.",
        ])

    def test_phrase_cut_short_by_the_log_end(self):
        # The rest of a phrase still on its way is no phrase yet.
        lines = ["SPEECH OUTPUT: 'OK.'{}", "SPEECH OUTPUT: 'バージョン情報 ダイアログ", " " * 18 + "Ver3.00"]
        self.assertEqual(screen_reader.speech_events(lines), ["OK."])

    def test_caret_taken_in(self):
        lines = [
            # Orca 43.1
            "00:01:49.699612 - EVENT MANAGER: Dequeued object:text-caret-moved [text | 開始日] (10,0,0) from "
            "[application | jp.zeplo.Zeplo]",
            # Orca 48.1
            "00:19:10.433852 - EVENT MANAGER: Dequeued object:text-caret-moved for [text: '終了日'] in "
            "jp.zeplo.Zeplo (Qt 6.8.2) (7, 0, 0) priority: 4, counter: 60",
            "00:19:10.433852 - EVENT MANAGER: Queueing object:text-caret-moved for [text: '金額'] in "
            "jp.zeplo.Zeplo (Qt 6.8.2) (3, 0, 0)",
        ]
        for name, offset, taken in [("開始日", 10, True), ("終了日", 7, True), ("開始日", 1, False),
                                    ("終了日", 70, False), ("金額", 3, False), ("日", 10, False)]:
            with self.subTest(name=name, offset=offset):
                self.assertEqual(screen_reader.caret_taken_in(lines, name, offset), taken)

    def test_caught_up(self):
        queueing = "01:10:19.313043 - EVENT MANAGER: Queueing object:text-caret-moved for [text: '終了日']"
        dequeued = "01:10:19.460691 - EVENT MANAGER: Dequeued object:text-caret-moved for [text: '終了日']"
        for lines, caught_up in [([], True), ([queueing], False), ([queueing, dequeued], True),
                                 ([queueing, queueing, dequeued], False),
                                 (["01:10:19.5 - SPEECH OUTPUT: 'EVENT MANAGER: Queueing '{}"], True)]:
            with self.subTest(lines=lines):
                self.assertEqual(screen_reader.caught_up(lines), caught_up)

    def test_interruptions_among_phrases(self):
        lines = [
            "01:13:32.900000 - SPEECH OUTPUT: '日数計算 プッシュボタン.'{'established': False}",
            "01:13:32.988114 - DEFAULT: Interrupting presentation",
            "01:13:32.990000 - SPEECH OUTPUT: 'DEFAULT: Interrupting presentation'{}",
            "                  DEFAULT: Interrupting presentation",
            "01:13:33.047425 - DEFAULT: Interrupting presentation",
        ]
        self.assertEqual(screen_reader.speech_events(lines),
                         ["日数計算 プッシュボタン.", None, "DEFAULT: Interrupting presentation", None])


def spoken_sample(release):
    with open(os.path.join(sample.FOLDER, "speech-dispatcher-%s-spoken.bin" % release), "rb") as spoken:
        return spoken.read()


def speech_sample(release):
    """Orca's speech in its debug log, its other lines left out."""
    return sample.read("orca-%d-speech.log" % release).split("\n")


ABOUT = "\u3000          ZEPLO\n\n           Ver3.00\nCopyright (C) ZEPLO 開発チーム All rights reserved.\n\n制作：ZEPLO 開発チーム"


class ReceivedPhrases(unittest.TestCase):
    """The samples are of one run of the launcher's flow each: Orca 43 with
    speech-dispatcher 0.11 (Debian 12), Orca 48 with 0.12 (Debian 13)."""

    def test_sample(self):
        received = screen_reader.received_phrases(spoken_sample("0.11"))
        self.assertEqual(len(received), 21)
        self.assertEqual(received[:3], ["Screen reader on.", "ZEPLO3.00 フレーム.", "日数計算 プッシュボタン."])
        # The About message, in four pieces each time.
        about = unicodedata.normalize("NFKC", ABOUT)
        self.assertEqual(received[16:18], ["バージョン情報 ダイアログ " + about + ".", about + "."])
        self.assertEqual(received[-3:], ["OK プッシュボタン.", "ZEPLO3.00 フレーム.", "星座対照表 プッシュボタン."])

    def test_pieces(self):
        for data, received in [
            ("", []),
            ("7|a|", ["a"]),
            # Two phrases alike, each from a process of its own.
            ("7|a|8|a|", ["a", "a"]),
            ("7|a\n|7|\nb|8|c|", ["a\n\nb", "c"]),
            # A piece on its way, and a number whose piece is still to come.
            ("7|a|8|b", ["a"]),
            ("7|a|8|", ["a"]),
            ("7|日数|", ["日数"]),
        ]:
            with self.subTest(data=data):
                # | for the NUL that ends each field
                self.assertEqual(screen_reader.received_phrases(data.replace("|", "\0").encode()), received)

    def test_samples_agree(self):
        for orca, speech_dispatcher in [(43, "0.11"), (48, "0.12")]:
            with self.subTest(orca=orca):
                events = screen_reader.speech_events(speech_sample(orca))
                self.assertIn(None, events)
                reading = screen_reader.Reading(events, screen_reader.received_phrases(spoken_sample(speech_dispatcher)))
                self.assertTrue(reading.agrees({(0, 0)}, whole=True))

    def test_cut_short_in_sample(self):
        # Orca 48 broke off the About message after its first piece, for the
        # launcher's button, and said it again whole.
        reading = screen_reader.Reading(screen_reader.speech_events(speech_sample(48)),
                                        screen_reader.received_phrases(spoken_sample("0.12")))
        first, again = [index for index, said in enumerate(reading.said) if said.startswith("バージョン情報")]
        self.assertEqual(reading.said[first], "バージョン情報 ダイアログ " + ABOUT + " " + ABOUT + ".")
        self.assertEqual(reading.received[first], "バージョン情報 ダイアログ            ZEPLO\n")
        after, whole = reading.heard({(0, 0)}, first)
        self.assertFalse(whole)
        self.assertEqual(reading.heard(after, again), ({(again + 1, again + 1)}, True))


# Orca's speech as speech_events gives it: phrases, and None where it
# interrupted itself.
STOP = None


class Reading(unittest.TestCase):
    def test_agrees(self):
        for name, events, received, so_far, whole in [
            ("all received", ["A", "B"], ["A", "B"], True, True),
            ("the last on its way", ["A", "B"], ["A"], True, False),
            ("nothing yet", ["A"], [], True, False),
            ("a piece of the last on its way", ["A", "B\n\nC"], ["A", "B\n"], True, False),
            ("dropped by an interruption", ["A", STOP, "B"], ["B"], True, True),
            ("the rest of a run dropped", ["A", "B", "C", STOP, "D"], ["A", "D"], True, True),
            ("a run dropped whole at the end", ["A", STOP], [], True, True),
            ("cut short after a piece by an interruption", ["A\n\nB", STOP, "C"], ["A\n", "C"], True, True),
            ("lost with no interruption", ["A", "B"], ["B"], False, False),
            ("a piece lost with no interruption", ["A\n\nB", "C"], ["A\n", "C"], False, False),
            ("a run resumed after a drop", ["A", "B", STOP, "C"], ["B", "C"], False, False),
            ("in another order", ["A", "B"], ["B", "A"], False, False),
            ("one Orca did not say", ["A"], ["A", "X"], False, False),
            ("one said once, received twice", ["A"], ["A", "A"], False, False),
            ("in speech-dispatcher's compatibility form", ["今日？何時？　１"], ["今日?何時? 1"], True, True),
            ("not in it", ["今日？"], ["今日？"], False, False),
            ("an empty phrase, never sent", ["A", "", "B"], ["A", "B"], True, True),
            # The first run gave up its B, the second gave its own B.
            ("a run's end like the next run's start", ["A", "B", STOP, "B", "C"], ["A", "B", "C"], True, True),
        ]:
            with self.subTest(name):
                reading = screen_reader.Reading(events, received)
                self.assertEqual(reading.agrees({(0, 0)}), so_far)
                self.assertEqual(reading.agrees({(0, 0)}, whole=True), whole)

    def test_heard(self):
        # target: the phrase's place among the phrases alone; after: the
        # states (phrase, record) after it.
        for name, events, received, target, after, whole in [
            ("the first", ["A", "B"], ["A", "B"], 0, {(1, 1)}, True),
            ("the second", ["A", "B"], ["A", "B"], 1, {(2, 2)}, True),
            ("not yet", ["A", "B"], ["A"], 1, set(), False),
            ("only a piece yet", ["A\n\nB"], ["A\n"], 0, set(), False),
            ("after a run dropped", ["A", STOP, "B"], ["B"], 1, {(2, 1)}, True),
            ("dropped, and the next received", ["A", STOP, "B"], ["B"], 0, {(1, 0)}, False),
            ("dropped or on its way", ["A", STOP, "B"], [], 0, set(), False),
            ("cut short after a piece", ["A\n\nB", STOP, "C"], ["A\n", "C"], 0, {(1, 1)}, False),
            ("a piece, then nothing yet", ["A\n\nB", STOP, "C"], ["A\n"], 0, set(), False),
            ("the record that can be either", ["A", STOP, "A"], ["A"], 1, {(2, 1)}, True),
            ("where the rest disagrees", ["A", "B"], ["A", "X"], 0, set(), False),
            ("one of two alike", ["A", STOP, "A", "B"], ["A", "A", "B"], 0, {(1, 1)}, True),
            ("the later of two alike", ["A", STOP, "A", "B"], ["A", "B"], 1, {(2, 1)}, True),
        ]:
            with self.subTest(name):
                self.assertEqual(screen_reader.Reading(events, received).heard({(0, 0)}, target), (after, whole))

    def test_heard_from_a_place(self):
        # The middle A is either record, as the first A was dropped or not
        # (or the middle one); the last A, heard after it, can only be the
        # second record.
        reading = screen_reader.Reading(["A", STOP, "A", STOP, "A"], ["A", "A"])
        self.assertEqual(reading.heard({(0, 0)}, 1), ({(2, 1), (2, 2)}, True))
        self.assertEqual(reading.heard({(2, 1), (2, 2)}, 2), ({(3, 2)}, True))
        self.assertTrue(reading.agrees({(3, 2)}, whole=True))
        self.assertFalse(reading.agrees({(3, 1)}, whole=True))

    def test_heard_in_what_was_dropped(self):
        # A and B went with the interruption, as C's arrival shows.
        reading = screen_reader.Reading(["A", "B", STOP, "C"], ["C"])
        self.assertEqual(reading.heard({(0, 0)}, 0), ({(2, 0)}, False))
        self.assertEqual(reading.heard({(2, 0)}, 1), ({(2, 0)}, False))
        self.assertEqual(reading.heard({(2, 0)}, 2), ({(3, 1)}, True))


if __name__ == "__main__":
    unittest.main()
