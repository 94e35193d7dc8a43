"""The answers and logs that the harness reads, as the desktops wrote them
(samples/), for the unit tests of its readings."""

import os

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "samples")


def read(name):
    with open(os.path.join(FOLDER, name), encoding="utf-8") as sample:
        return sample.read()
