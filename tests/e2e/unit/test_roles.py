"""at-spi's roles by the words that name them: pyatspi's role names, which
the harness turns into words ("push button") where at-spi's own names
change between its releases, and the words by which the screen reader's
table knows the roles."""

import unittest

import accessible
import screen_reader

try:
    import pyatspi
except ImportError:  # python3-pyatspi, which the flows need too
    pyatspi = None


class RoleWords(unittest.TestCase):
    def test_words_of_role_names(self):
        for role, words in [("ROLE_PUSH_BUTTON", "push button"), ("ROLE_TEXT", "text"),
                            ("ROLE_COMBO_BOX", "combo box"), ("ROLE_LIST_ITEM", "list item"),
                            ("ROLE_MENU_ITEM", "menu item"), ("ROLE_FRAME", "frame"), ("ROLE_ALERT", "alert")]:
            with self.subTest(role=role):
                self.assertEqual(accessible.role_words(role), words)

    @unittest.skipIf(pyatspi is None, "needs python3-pyatspi")
    def test_pyatspi_names_its_roles_so(self):
        for role, words in [(pyatspi.ROLE_PUSH_BUTTON, "push button"), (pyatspi.ROLE_COMBO_BOX, "combo box"),
                            (pyatspi.ROLE_DIALOG, "dialog"), (pyatspi.ROLE_NOTIFICATION, "notification")]:
            with self.subTest(words=words):
                self.assertEqual(accessible.role_words(str(pyatspi.Role(role))), words)

    @unittest.skipIf(pyatspi is None, "needs python3-pyatspi")
    def test_screen_reader_knows_roles_by_their_words(self):
        # Every role in Orca's words is one that pyatspi has, named as the harness names it.
        names = {accessible.role_words(name) for name in dir(pyatspi) if name.startswith("ROLE_")}
        for release, words in screen_reader.ROLE_WORDS.items():
            with self.subTest(release=release):
                self.assertLessEqual(set(words), names)


if __name__ == "__main__":
    unittest.main()
