"""Where a compositor shows the program's windows, as the harness reads it:
weston's scene graph (weston-debug scene-graph), whose views give each
surface's rectangle, the part its client called opaque, and the window's
title and app_id; and kwin's word, which its scripts print. (mutter's
geometry log: test_wayland_logs.py.)

samples/weston-scene-graph.txt is weston 10's with the day count's window
shown, while weston was still drawing. samples/kwin-5-scripts.log is
kwin_wayland's output with the harness's scripts: the windows that kwin
manages (zeplo-e2e-1 and -3), a watcher of the windows that it adds
(zeplo-e2e-2) and the day count's window added, and a script that marks
the place (zeplo-e2e-4)."""

import unittest

import kde
import sample
import wayland

GRAPH = sample.read("weston-scene-graph.txt")


def described(views):
    return [(view.role, view.pid, view.title, view.app_id, view.surface, view.opaque) for view in views]


class WestonScene(unittest.TestCase):
    def test_views_topmost_first(self):
        views, drawn = wayland.read_scene(GRAPH)
        self.assertEqual(described(views), [
            ("wl_pointer-cursor", 21618, None, None, (485, 229, 517, 261), None),
            ("xdg_toplevel", 21634, "日数計算", "jp.zeplo.Zeplo", (375, 691, 693, 946), (378, 721, 690, 943)),
            ("(null)", 21618, None, None, (0, 0, 1280, 1024), (0, 0, 1, 1)),
        ])
        self.assertEqual(views[2].description, "background for output screen0")
        self.assertFalse(drawn)

    def test_variants_of_a_view(self):
        window = ("\tView 0 (role xdg_toplevel, PID 21634, surface ID 34, top-level window '日数計算' of "
                  "jp.zeplo.Zeplo, 0x55c126e89010):\n"
                  "\t\tposition: (375, 691) -> (693, 946)\n"
                  "\t\t[opaque: (378, 721) -> (690, 943)]\n")
        for name, graph, expected in [
            ("as shown", window, ("日数計算", "jp.zeplo.Zeplo", (375, 691, 693, 946), (378, 721, 690, 943))),
            ("without an app_id", window.replace(" of jp.zeplo.Zeplo", ""),
             ("日数計算", None, (375, 691, 693, 946), (378, 721, 690, 943))),
            ("all of it opaque", window.replace("[opaque: (378, 721) -> (690, 943)]", "[fully opaque]"),
             ("日数計算", "jp.zeplo.Zeplo", (375, 691, 693, 946), (375, 691, 693, 946))),
            ("nothing opaque", window.replace("[opaque: (378, 721) -> (690, 943)]", "[not opaque]"),
             ("日数計算", "jp.zeplo.Zeplo", (375, 691, 693, 946), None)),
            ("off the output's left", window.replace("(375, 691) -> (693, 946)", "(-20, 691) -> (298, 946)")
             .replace("(378, 721) -> (690, 943)", "(-17, 721) -> (295, 943)"),
             ("日数計算", "jp.zeplo.Zeplo", (-20, 691, 298, 946), (-17, 721, 295, 943))),
        ]:
            with self.subTest(name):
                views, _ = wayland.read_scene(graph)
                self.assertEqual([(view.title, view.app_id, view.surface, view.opaque) for view in views], [expected])

    def test_drawn(self):
        for status, drawn in [("awaiting completion", False), ("no repaint", True), ("scheduled", False)]:
            with self.subTest(status=status):
                _, seen = wayland.read_scene(GRAPH.replace("repaint status: awaiting completion",
                                                           "repaint status: " + status))
                self.assertIs(seen, drawn)


class KWinReports(unittest.TestCase):
    OUTPUT = sample.read("kwin-5-scripts.log")
    LAUNCHER = {"caption": "ZEPLO3.00", "pid": 3883, "resourceClass": "jp.zeplo.Zeplo", "active": True,
                "minimized": False, "stackingOrder": 0, "contents": [215, 172, 370, 292]}

    def test_reports_of_each_script(self):
        for name, reports in [
            ("zeplo-e2e-1", [[self.LAUNCHER]]),
            ("zeplo-e2e-2", [{"caption": "日数計算", "pid": 3883, "resourceClass": "jp.zeplo.Zeplo"}]),
            ("zeplo-e2e-3", [[self.LAUNCHER]]),
            ("zeplo-e2e-4", []),  # it only ran
            ("zeplo-e2e-5", []),  # not yet run
        ]:
            with self.subTest(name=name):
                self.assertEqual(kde.script_reports(self.OUTPUT, name), reports)

    def test_longer_numbers_are_other_scripts(self):
        output = self.OUTPUT.replace("zeplo-e2e-3", "zeplo-e2e-13")
        self.assertEqual(kde.script_reports(output, "zeplo-e2e-1"), [[self.LAUNCHER]])


if __name__ == "__main__":
    unittest.main()
