"""The X keyboard's map as xmodmap lists it, and the keys that characters
the keyboard lacks are given, in the X server and in weston's keymap."""

import unittest

import sample
import wayland
import xtest
from common import Failure
from xtest import ALT, CONTROL, SHIFT


class ModifierKeys(unittest.TestCase):
    def test_first_key_of_each_modifier(self):
        # Shift_L, Control_L and Alt_L of the us layout on evdev.
        self.assertEqual(xtest.modifier_keycodes(sample.read("xmodmap-pm.txt")),
                         {SHIFT: 0x32, CONTROL: 0x25, ALT: 0x40})

    def test_modifiers_without_keys_are_left_out(self):
        self.assertEqual(xtest.modifier_keycodes("shift       Shift_L (0x32)\nmod1      \n"), {SHIFT: 0x32})


class KeysymChars(unittest.TestCase):
    def test_characters_of_keysyms(self):
        for keysym, char in [
            (0x20, " "), (0x7E, "~"), (0xA5, "¥"), (0xFF, "ÿ"),  # Latin-1: the character itself
            (0x1F, None), (0x100, None), (0xFF1B, None),  # controls and function keys (Escape)
            (0x1000100, "Ā"), (0x1003042, "あ"), (0x10FFFF + 0x1000000, "\U0010FFFF"),  # Unicode keysyms
            (0x1000041, None),  # below U+0100 Unicode keysyms are not used
        ]:
            with self.subTest(keysym=hex(keysym)):
                self.assertEqual(xtest.keysym_char(keysym), char)


class KeyboardKeys(unittest.TestCase):
    KEYS = xtest.keyboard_keys(sample.read("xmodmap-pk.txt"))

    def test_characters_and_their_keys(self):
        for char, key in [
            ("a", (38, False)), ("A", (38, True)), ("1", (10, False)), ("!", (10, True)), ("@", (11, True)),
            ("-", (20, False)), ("_", (20, True)), (" ", (65, False)),
            # The first key that types a character types it: comma's key before <LSGT>'s less.
            ("<", (59, True)), (">", (60, True)),
        ]:
            with self.subTest(char=char):
                self.assertEqual(self.KEYS[char], key)

    def test_only_the_first_two_levels(self):
        # <LSGT> has brokenbar on its fourth level; Escape's keysym is no character.
        for char in ("¦", "年", "\x1b"):
            with self.subTest(char=char):
                self.assertNotIn(char, self.KEYS)


class SpareKeys(unittest.TestCase):
    def test_keys_that_type_nothing(self):
        self.assertEqual(xtest.spare_keycodes(sample.read("xmodmap-pke.txt")),
                         [8, 93, 97, 103, 120, 132, 149, 154, 168, 178, 183, 184, 197, 202, 217, 219, 222, 230, 248])

    def test_keys_given_from_the_last_spare(self):
        for chars, spare, given, left, expressions in [
            (["年"], [8, 93, 248], {"年": 248}, [8, 93], ["-e", "keycode 248 = U5E74 U5E74"]),
            (["年", "月"], [8, 93, 248], {"年": 248, "月": 93}, [8],
             ["-e", "keycode 248 = U5E74 U5E74", "-e", "keycode 93 = U6708 U6708"]),
            ([], [8], {}, [8], []),
        ]:
            with self.subTest(chars=chars):
                spare = list(spare)
                self.assertEqual(xtest.given_keys(chars, spare), (given, expressions))
                self.assertEqual(spare, left)

    def test_no_keys_left(self):
        spare = [8]
        with self.assertRaises(Failure):
            xtest.given_keys(["年", "月"], spare)
        self.assertEqual(spare, [8])


class WestonKeymap(unittest.TestCase):
    # Lines of /usr/share/X11/xkb/keycodes/evdev.
    KEYCODES = ("\t<AE01> = 10;\n\talias <AC12> = <BKSL>;\n\t<FK12> = 96;\n"
                "\t<I248> = 248;\t\t// #define KEY_UNKNOWN             240\n")

    def test_key_names(self):
        self.assertEqual(wayland.key_names(self.KEYCODES), {10: "AE01", 96: "FK12", 248: "I248"})

    def test_layout_symbols(self):
        names = {248: "I248", 230: "I230"}
        for layout, variant, given, text in [
            ("us", "", {"年": 248}, 'default xkb_symbols "basic" {\n    include "us"\n'
                                     '    key <I248> { [ U5E74 ] };\n};\n'),
            ("", "", {}, 'default xkb_symbols "basic" {\n    include "us"\n};\n'),
            ("jp", "OADG109A", {"月": 230, "年": 248}, 'default xkb_symbols "basic" {\n    include "jp(OADG109A)"\n'
                                                       '    key <I248> { [ U5E74 ] };\n'
                                                       '    key <I230> { [ U6708 ] };\n};\n'),
        ]:
            with self.subTest(layout=layout, variant=variant, given=given):
                self.assertEqual(wayland.layout_symbols(layout, variant, given, names), text)


if __name__ == "__main__":
    unittest.main()
