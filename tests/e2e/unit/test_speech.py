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


if __name__ == "__main__":
    unittest.main()
