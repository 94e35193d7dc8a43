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


if __name__ == "__main__":
    unittest.main()
