"""The recordings of what LibreOffice Calc and Firefox put on the clipboard,
as the selection owner serves them and the pasting flows expect them: each
text is of a target its program listed, and the targets that hold UTF-8 hold
the same text, the one a paste reads."""

import unittest

from pasting import shown
from recorded_clipboards import RECORDINGS, pasted

UTF8_TARGETS = ("text/plain;charset=utf-8", "text/plain;charset=UTF-8", "UTF-8", "UTF8_STRING",
                "application/x-libreoffice-tsvc")


class Recordings(unittest.TestCase):
    def test_texts_are_of_listed_targets(self):
        for name, recording in RECORDINGS.items():
            with self.subTest(recording=name):
                self.assertTrue(set(recording.texts) <= set(recording.targets))
                self.assertIn("text/plain;charset=utf-8", recording.texts)

    def test_utf8_targets_agree(self):
        for name, recording in RECORDINGS.items():
            with self.subTest(recording=name):
                texts = {recording.texts[target] for target in UTF8_TARGETS if target in recording.texts}
                self.assertEqual(texts, {pasted(name).encode()})

    def test_a_box_shows_the_text_without_its_line_ends(self):
        self.assertEqual(shown("firefox_line"), "2008/11/28")
        self.assertEqual(shown("calc_two_dates"), "2008/10/28\n平成20年10月28日")
        self.assertEqual(shown("calc_date"), "2008/10/28")


if __name__ == "__main__":
    unittest.main()
