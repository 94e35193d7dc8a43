"""xprop's answers as the harness reads them: the windows that the window
manager lists, a window's process, caption and WM_CLASS, the window
manager's name, the keyboard's rule names; and the pixels that import
reads."""

import unittest

import x11
from common import Failure

# As xprop answered on openbox, for the launcher of process 21586.
PID_AND_NAME = '_NET_WM_PID(CARDINAL) = 21586\n_NET_WM_NAME(UTF8_STRING) = "ZEPLO3.00"\n'


class XpropAnswers(unittest.TestCase):
    def test_listed_windows(self):
        for answer, windows in [
            ("_NET_CLIENT_LIST(WINDOW): window id # 0x600006\n", ["0x600006"]),
            ("_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x600006, 0xa00003, 0x800006\n",
             ["0x600006", "0xa00003", "0x800006"]),
            ("_NET_ACTIVE_WINDOW(WINDOW): window id # 0x0\n", ["0x0"]),
        ]:
            with self.subTest(answer=answer):
                self.assertEqual(x11.listed_windows(answer), windows)

    def test_active_window(self):
        for answer, windows in [
            ("_NET_ACTIVE_WINDOW(WINDOW): window id # 0xa00003\n", ["0xa00003"]),
            ("_NET_ACTIVE_WINDOW(WINDOW): window id # 0x0\n", []),
            ("_NET_ACTIVE_WINDOW:  not found.\n", []),
        ]:
            with self.subTest(answer=answer):
                self.assertEqual(x11.active_windows(answer), windows)

    def test_window_of_a_process_and_caption(self):
        for pid, caption, answer, expected in [
            (21586, "ZEPLO3.00", PID_AND_NAME, True),
            (2158, "ZEPLO3.00", PID_AND_NAME, False),  # a pid that is the start of the window's
            (21586, "ZEPLO3", PID_AND_NAME, False),  # a caption that is the start of the window's
            (21586, "日数計算", PID_AND_NAME, False),
            (21586, "ZEPLO3.00", '_NET_WM_PID:  not found.\n_NET_WM_NAME(UTF8_STRING) = "ZEPLO3.00"\n', False),
        ]:
            with self.subTest(pid=pid, caption=caption, answer=answer):
                self.assertIs(x11.is_window_of(answer, pid, caption), expected)

    def test_window_class(self):
        self.assertEqual(x11.window_class('WM_CLASS(STRING) = "zeplo", "jp.zeplo.Zeplo"\n'), "jp.zeplo.Zeplo")
        for answer in ('WM_CLASS(STRING) = "zeplo"\n', "WM_CLASS:  not found.\n"):
            with self.subTest(answer=answer), self.assertRaises(Failure):
                x11.window_class(answer)

    def test_window_manager_name(self):
        for check, window in [("_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x20020b\n", "0x20020b"),
                              ("_NET_SUPPORTING_WM_CHECK:  not found.\n", None)]:
            with self.subTest(check=check):
                self.assertEqual(x11.checked_window(check), window)
        for answer, name in [('_NET_WM_NAME(UTF8_STRING) = "Openbox"\n', "Openbox"),
                             ('_NET_WM_NAME(UTF8_STRING) = "Mutter"\n', "Mutter"),
                             ("_NET_WM_NAME:  not found.\n", "")]:
            with self.subTest(answer=answer):
                self.assertEqual(x11.wm_name(answer), name)

    def test_rules_names(self):
        for answer, names in [
            ('_XKB_RULES_NAMES(STRING) = "evdev", "pc105", "us", "", ""\n', ["evdev", "pc105", "us", "", ""]),
            ('_XKB_RULES_NAMES(STRING) = "evdev", "pc105", "jp", "OADG109A", "grp:alt_shift_toggle"\n',
             ["evdev", "pc105", "jp", "OADG109A", "grp:alt_shift_toggle"]),
            ('_XKB_RULES_NAMES(STRING) = "evdev", "pc105", "us"\n', ["evdev", "pc105", "us", "", ""]),
        ]:
            with self.subTest(answer=answer):
                self.assertEqual(x11.rules_names(answer), names)


class PixelRows(unittest.TestCase):
    def test_rows_of_pixels(self):
        self.assertEqual(x11.rows(bytes(range(12)), 2, 2), [[(0, 1, 2), (3, 4, 5)], [(6, 7, 8), (9, 10, 11)]])
        self.assertEqual(x11.rows(bytes(range(6)), 1, 2), [[(0, 1, 2)], [(3, 4, 5)]])

    def test_short_reading(self):
        with self.assertRaises(Failure):
            x11.rows(bytes(11), 2, 2)


if __name__ == "__main__":
    unittest.main()
