"""The registry of flows (flows.py's FLOWS), from which CMake makes the
end-to-end tests: every tool window's flow is in it, no flow is given to a
desktop that cannot run it, and the listing that CMake splits is one test a
line of six fields."""

import os
import unittest

import flows


class Registry(unittest.TestCase):
    def test_every_tool_flow_is_registered(self):
        folder = os.path.join(os.path.dirname(os.path.abspath(flows.__file__)), "tools")
        files = {name[:-3] for name in os.listdir(folder) if name.endswith(".py") and name != "__init__.py"}
        self.assertFalse(files - set(flows.FLOWS), "flows in tools/ that FLOWS does not run")

    def test_flows_name_known_desktops(self):
        for name, flow in flows.FLOWS.items():
            with self.subTest(flow=name):
                self.assertTrue(flow.desktops, "the flow runs on no desktop")
                self.assertLessEqual(set(flow.desktops) | set(flow.cannot), set(flows.DESKTOPS))

    def test_no_flow_runs_where_it_cannot(self):
        for name, flow in flows.FLOWS.items():
            with self.subTest(flow=name):
                self.assertFalse(set(flow.desktops) & set(flow.cannot), "desktops that cannot run the flow")

    def test_listing_splits_into_one_test_a_line(self):
        tests = list(flows.tests())
        self.assertEqual(len({test[0] for test in tests}), len(tests), "two tests of one name")
        for name, desktop, flow, labels, _, _ in tests:
            with self.subTest(test=name):
                # CMake splits the line at blanks and the labels at commas,
                # and a semicolon would split any field of it.
                for field in (name, desktop, flow) + labels:
                    self.assertRegex(field, r"^[a-z0-9_-]+$")
