"""Where the harness clicks to close a window on weston, where Qt draws the
title bar: samples/weston-title-bar.ppm is the bar of the zodiac table's
window as weston showed it (Qt 6.8, Debian 13), the window active. Qt
draws the title and the buttons of an inactive window in its grey of
disabled text instead; that form is made from the sample by blending
each of those pixels towards the bar's colour, as far as the grey lies
from the bar's colour compared with the black of active text."""

import os
import unittest

import sample
import wayland

BAR = (0xEF, 0xEF, 0xEF)  # Qt's window colour, which the bar is filled with
INACTIVE = (0xBE, 0xBE, 0xBE)  # Qt's disabled text, an inactive bar's marks
ICON_END = 30  # the icon is drawn at the left, alike in both states


def title_bar():
    with open(os.path.join(sample.FOLDER, "weston-title-bar.ppm"), "rb") as picture:
        _, size, _ = picture.readline(), picture.readline(), picture.readline()  # P6, the size, 255
        data = picture.read()
    width, height = map(int, size.split())
    return [[tuple(data[(row * width + column) * 3:(row * width + column) * 3 + 3]) for column in range(width)]
            for row in range(height)]


def inactive(band):
    def grey(pixel):
        return tuple(round(bar + (value - bar) * (bar - dull) / bar) for value, bar, dull in zip(pixel, BAR, INACTIVE))
    return [row[:ICON_END] + [grey(pixel) for pixel in row[ICON_END:]] for row in band]


class CloseButton(unittest.TestCase):
    def test_the_click_lands_on_qts_close_button(self):
        band = title_bar()
        width = len(band[0])
        # Qt's close button: 18 pixels square, 8 from the window's right
        # edge and centred in the 30 pixels of the bar; the band begins
        # inside the 3-pixel border on either side.
        left, right = width + 3 - 8 - 18, width + 3 - 8
        for state, shown in [("active", band), ("inactive", inactive(band))]:
            with self.subTest(state=state):
                x, y = wayland.close_button_point(shown)
                self.assertTrue(left <= x < right, "x %d outside %d..%d" % (x, left, right))
                self.assertTrue(6 <= y < 24, "y %d outside 6..24" % y)

    def test_a_bar_without_marks(self):
        self.assertIsNone(wayland.close_button_point([[BAR] * 40] * 30))


if __name__ == "__main__":
    unittest.main()
