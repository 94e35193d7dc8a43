"""mutter's log of the Wayland requests it receives and the events it
sends (WAYLAND_DEBUG=server), and of where it puts the windows
(MUTTER_DEBUG=geometry), as the harness follows it: the top-level windows
that the program asks for, with their titles, app_ids, activation and
place, the pointer events that mutter hands on, and whether it has handed
on a chord of keys or its close.

samples/mutter-43.log is mutter 43's with libwayland 1.21, the launcher
opened and then the day count's window. libwayland 1.23 writes an object
as interface#number where 1.21 writes interface@number, and mutter 48
writes a rectangle as 212,137 376x325 where 43 writes 212,137 +376,325 and
adds a window's title after its number; the other forms are made from the
sample by those rules."""

import re
import unittest

import gnome
import sample

LOG = sample.read("mutter-43.log")


def libwayland_1_23(log):
    return re.sub(r"\b(\w+)@(\d+)\b", r"\1#\2", log)


def mutter_48(log):
    log = re.sub(r"info->current is (-?\d+),(-?\d+) \+(\d+),(\d+) after", r"info->current is \1,\2 \3x\4 after", log)
    return re.sub(r"(GEOMETRY: (?:Constraining|Window) W\d+)", r"\1 (ZEPLO3.00)", log)


def reused_numbers(log):
    """The log as a client writes it that numbers the second window's
    objects as the first's, which were gone by then."""
    first, second = log.split("xdg_surface@26.destroy()")
    return first + "xdg_surface@26.destroy()" + second.replace("@41", "@26").replace("@42", "@27")


FORMS = {
    "mutter 43, libwayland 1.21": LOG,
    "libwayland 1.23": libwayland_1_23(LOG),
    "mutter 48": mutter_48(LOG),
    "mutter 48, libwayland 1.23": mutter_48(libwayland_1_23(LOG)),
    "numbers used again": reused_numbers(LOG),
}
# What the launcher and the day count's window were, as the log tells:
# title, app_id, active, the serial that activated it, the last serial
# acknowledged, where mutter put its frame and its size, frame and all.
WINDOWS = [
    ("ZEPLO3.00", "jp.zeplo.Zeplo", True, 2, 2, (212, 137), (376, 325)),
    ("日数計算", "jp.zeplo.Zeplo", True, 4, 4, (241, 172), (318, 255)),
]


def described(windows):
    return [(window.title, window.app_id, window.active, window.activated, window.acknowledged, window.place,
             window.size) for window in windows]


class MutterToplevels(unittest.TestCase):
    def test_windows_of_each_form(self):
        for form, log in FORMS.items():
            with self.subTest(form=form):
                toplevels = gnome.Toplevels()
                toplevels.follow(log)
                self.assertEqual(described(toplevels.windows), WINDOWS)

    def test_followed_line_by_line(self):
        # The harness follows the log as mutter writes it, a few lines at a time.
        for form, log in FORMS.items():
            with self.subTest(form=form):
                toplevels = gnome.Toplevels()
                for line in log.splitlines():
                    toplevels.follow(line)
                self.assertEqual(described(toplevels.windows), WINDOWS)

    def test_window_as_far_as_the_log_goes(self):
        # Up to the configure event that activates the launcher, which it has
        # not yet acknowledged; and before mutter has put it in its place.
        for end, expected in [
            ("-> xdg_surface@26.configure(2)", ("ZEPLO3.00", "jp.zeplo.Zeplo", True, 2, 1, (212, 137), (376, 325))),
            ("set_title(\"ZEPLO3.00\")", ("ZEPLO3.00", None, False, None, -1, None, None)),
            ("info->current is 0,0 +1,1 after constrain_custom_rule",
             ("ZEPLO3.00", "jp.zeplo.Zeplo", False, None, -1, (0, 0), (1, 1))),
        ]:
            with self.subTest(end=end):
                toplevels = gnome.Toplevels()
                toplevels.follow(LOG[:LOG.index(end) + len(end)])
                self.assertEqual(described(toplevels.windows), [expected])

    def test_requests_of_other_objects_are_not_windows(self):
        toplevels = gnome.Toplevels()
        toplevels.follow("[3948334.517] xdg_wm_base@24.get_xdg_surface(new id xdg_surface@26, wl_surface@23)\n"
                         "[3948335.815] xdg_toplevel@27.set_title(\"ZEPLO3.00\")\n"
                         "[3948514.319] wl_surface@23.damage_buffer(0, 0, 376, 30)\n")
        self.assertEqual(toplevels.windows, [])


class PointerEvents(unittest.TestCase):
    def test_events_handed_on(self):
        log = sample.read("mutter-43-pointer.log")
        expected = ["enter"] * 3 + ["frame"] * 3 + ["motion"] * 3 + ["frame"] * 3 + ["button"] * 3 + ["frame"] * 3 \
            + ["button"] * 3 + ["frame"] * 3
        for form, text in [("libwayland 1.21", log), ("libwayland 1.23", libwayland_1_23(log))]:
            with self.subTest(form=form):
                self.assertEqual(gnome.pointer_events(text), expected)

    def test_requests_are_not_events(self):
        self.assertEqual(gnome.pointer_events("[3948334.388] wl_seat@15.get_pointer(new id wl_pointer@3)\n"
                                              "[3948334.390] wl_pointer@3.set_cursor(1, wl_surface@9, 0, 0)\n"), [])

    def test_empty_frames(self):
        for events, empty in [
            (["motion", "frame"], 0),
            (["motion", "frame", "frame"], 1),
            (["frame"], 1),  # nothing before it in what was read since the wheel turned
            (["motion", "frame", "axis", "frame", "frame", "frame"], 2),
            ([], 0),
        ]:
            with self.subTest(events=events):
                self.assertEqual(gnome.empty_frames(events), empty)


class ActivationRequests(unittest.TestCase):
    """samples/mutter-43-activation.log: a token that the harness's window
    was granted, the pointer leaving that window as the screen was read,
    and then the program's request to be activated with the token, which
    mutter refused for that leave."""

    LOG = sample.read("mutter-43-activation.log")
    TOKEN = "33a852a9-a96f-4ed5-8b22-3af0e6fcd2ac_TIME0"

    def test_request_with_the_token(self):
        for form, text in [("libwayland 1.21", self.LOG), ("libwayland 1.23", libwayland_1_23(self.LOG))]:
            with self.subTest(form=form):
                self.assertTrue(gnome.activation_requested(text, self.TOKEN))

    def test_not_before_the_request(self):
        for why, text, token in [
            ("the token granted, not yet used", self.LOG.rpartition("[3701896.539]")[0], self.TOKEN),
            ("another token", self.LOG, "06f2a150-b9e4-4e0a-aa32-199a747b5f9e_TIME0"),
            ("a token that begins the same", self.LOG, self.TOKEN[:-1]),
        ]:
            with self.subTest(why):
                self.assertFalse(gnome.activation_requested(text, token))


# Ctrl+A as mutter hands it to a client (libwayland 1.21): Control, then A,
# pressed and let go; and Alt+F4, which mutter keeps for its close.
CTRL_A = """[998180.766]  -> wl_keyboard@9.key(2, 3707808, 29, 1)
[998180.774]  -> wl_keyboard@9.modifiers(3, 4, 0, 0, 0)
[998180.798]  -> wl_keyboard@9.key(4, 3707808, 30, 1)
[998180.806]  -> wl_keyboard@9.key(5, 3707808, 30, 0)
[998180.813]  -> wl_keyboard@9.key(6, 3707809, 29, 0)
[998180.817]  -> wl_keyboard@9.modifiers(7, 0, 0, 0, 0)
"""
ALT_F4 = """[998280.766]  -> wl_keyboard@9.key(8, 3707908, 56, 1)
[998280.774]  -> wl_keyboard@9.modifiers(9, 8, 0, 0, 0)
[998280.801]  -> xdg_toplevel@27.close()
"""


class HandedOn(unittest.TestCase):
    def test_what_mutter_has_handed_on(self):
        for form, convert in [("libwayland 1.21", str), ("libwayland 1.23", libwayland_1_23)]:
            for log, end, handed in [
                (CTRL_A, "key", True),
                # Control and A pressed, Control still held: the chord is not done.
                (CTRL_A.rsplit("[998180.813]", 1)[0], "key", False),
                (CTRL_A, "close", False),
                (ALT_F4, "close", True),
                # Alt pressed, and the modifiers not let go.
                (ALT_F4, "key", False),
                ("[998180.900] wl_keyboard@9.release()\n", "key", False),
                ("", "close", False),
            ]:
                with self.subTest(form=form, log=log, end=end):
                    self.assertEqual(gnome.handed_on(convert(log), end), handed)


if __name__ == "__main__":
    unittest.main()
