"""What Orca spoke, read from the lines of its debug log: Orca 43 writes the
voice right after the phrase, Orca 48 after a space; lines that are not its
speech say nothing."""

import unittest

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
        self.assertEqual(screen_reader.spoken_phrases(lines), [
            "バージョン情報 ダイアログ 　          ZEPLO\n\n           Ver3.00\n制作：ZEPLO 開発チーム.",
            "OK プッシュボタン.",
        ])

    def test_phrase_cut_short_by_the_log_end(self):
        # The rest of a phrase still on its way is no phrase yet.
        lines = ["SPEECH OUTPUT: 'OK.'{}", "SPEECH OUTPUT: 'バージョン情報 ダイアログ", " " * 18 + "Ver3.00"]
        self.assertEqual(screen_reader.spoken_phrases(lines), ["OK."])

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


if __name__ == "__main__":
    unittest.main()
