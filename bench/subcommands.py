#!/usr/bin/python3
"""The subcommands' speed: lists of 100,000 lines through zeplo's commands
(wall time and peak memory, medians of RUNS runs), peak memory over lists of
ten times as many lines and more, and the start of a command against a
program that loads Qt Core alone and one that does nothing, medians of 201
starts each; with valgrind, the instructions of one start too.

  bench/subcommands.py BUILD_DIR [RUNS]      (RUNS: default 5)
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

LINES = 100_000
STARTS = 201


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def run_once(argv, stdin_path=None):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    with open(stdin_path or os.devnull, "rb") as stdin:
        started = time.perf_counter()
        process = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss, process.returncode


def write_list(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as out:
        out.writelines(line + "\n" for line in lines)
    return path


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__.strip())
    build = argv[1]
    runs = int(argv[2]) if len(argv) == 3 else 5
    zeplo = os.path.join(build, "app", "zeplo")
    floor = os.path.join(build, "bench", "bench_core_floor")
    rng = random.Random(2026)
    env_note = "LC_ALL=%s" % os.environ.get("LC_ALL", "")
    with tempfile.TemporaryDirectory() as folder:
        def dates(count):
            return ["%d/%d/%d" % (rng.randint(1873, 2100), rng.randint(1, 12), rng.randint(1, 28))
                    for _ in range(count)]
        lists = {
            "era - (years)": ([zeplo, "era", "-"],
                              write_list(folder, "years", [str(rng.randint(1868, 2100)) for _ in range(LINES)])),
            "days - 2026/12/31 (dates)": ([zeplo, "days", "-", "2026/12/31"], write_list(folder, "dates", dates(LINES))),
            "weekday - (era dates)": ([zeplo, "weekday", "-"],
                                      write_list(folder, "era-dates",
                                                 ["令和%d年%d月%d日" % (rng.randint(2, 30), rng.randint(1, 12),
                                                                    rng.randint(1, 28)) for _ in range(LINES)])),
            "tax - nearest (amounts)": ([zeplo, "tax", "-", "nearest"],
                                        write_list(folder, "amounts", ["%d,%03d.%02d" % (rng.randint(0, 999),
                                                                                         rng.randint(0, 999),
                                                                                         rng.randint(0, 99))
                                                                       for _ in range(LINES)])),
            "zodiac - (dates)": ([zeplo, "zodiac", "-"], os.path.join(folder, "dates")),
        }
        print("lists of %d lines, median of %d runs (%s)" % (LINES, runs, env_note))
        for name, (command, path) in lists.items():
            results = [run_once(command, path) for _ in range(runs)]
            if any(status != 0 for _, _, status in results):
                sys.exit("%s ended with status %s" % (name, [status for _, _, status in results]))
            print("  %-28s %7.3f s   peak RSS %6.2f MiB" % (
                name, median(r[0] for r in results), median(r[1] for r in results) / 1024))

        print("peak memory over the length of a list (era -)")
        years = [str(rng.randint(1868, 2100)) for _ in range(LINES)]
        for factor in (1, 10, 30):
            path = os.path.join(folder, "long")
            with open(path, "w", encoding="utf-8") as out:
                for _ in range(factor):
                    out.writelines(year + "\n" for year in years)
            elapsed, rss, status = run_once([zeplo, "era", "-"], path)
            print("  %9d lines: %7.3f s   peak RSS %6.2f MiB" % (factor * LINES, elapsed, rss / 1024))

    print("start, exec to exit, median of %d starts" % STARTS)
    for name, command in (("/bin/true", ["/bin/true"]),
                          ("Qt Core alone (bench_core_floor)", [floor, "2008"]),
                          ("zeplo era 2008", [zeplo, "era", "2008"]),
                          ("zeplo today", [zeplo, "today"]),
                          ("zeplo --version", [zeplo, "--version"])):
        run_once(command)
        times = [run_once(command)[0] for _ in range(STARTS)]
        print("  %-34s %6.2f ms" % (name, median(times) * 1000))
    if shutil.which("valgrind"):
        print("instructions of one start (callgrind)")
        for name, command in (("Qt Core alone", [floor, "2008"]), ("zeplo era 2008", [zeplo, "era", "2008"])):
            with tempfile.TemporaryDirectory() as folder:
                out = os.path.join(folder, "callgrind.out")
                result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + command,
                                        capture_output=True, text=True)
                with open(out) as counts:
                    total = next(line for line in counts if line.startswith("totals:")).split()[1]
            print("  %-34s %7.2f M" % (name, int(total) / 1e6))
    print("reproduce: cmake --preset release && cmake --build --preset release && bench/subcommands.py build/release")


if __name__ == "__main__":
    main(sys.argv)
