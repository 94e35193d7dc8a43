"""The flows of second starts that cannot reach the running copy, or that
race for its lock (see flows.py): beside a copy that is stopped, starts
late or quits, beside a flood of requests, and two at the same moment."""

import errno
import fcntl
import os
import resource
import signal
import subprocess
import sys
import time

from accessible import Program, find
from common import DEFAULT_TIMEOUT, Failure, expect, expect_equal, wait_for
from pages import LAUNCHER, Session
from program_lists import startup
from starts import ASKED_IN_VAIN, LATER_STARTS_CANNOT_REACH, UNREAD, c_library_words, windows_snapshot
from xtest import ALT, CONTROL, KEY_F4


def sockets(pid):
    """The sockets that the process holds, by their inodes: its connections
    to the display, the session bus, and any it has accepted. (Its other
    descriptors come and go with Qt's pooled threads and the pointer.)"""
    folder = "/proc/%d/fd" % pid
    return sorted(target for target in (os.readlink(os.path.join(folder, fd)) for fd in os.listdir(folder))
                  if target.startswith("socket:"))


def cpu_seconds(pid):
    """The processor time the process has used so far, to the nanosecond."""
    with open("/proc/%d/schedstat" % pid) as stat:
        return int(stat.read().split()[0]) / 1e9


def shows_background(desk, window, colour):
    """Whether the window's client area is drawn, read from the screen: at
    least a third of it shows its background colour."""
    x, y, width, height = desk.screen_extents(window)
    shown = [pixel for row in desk.pixels(x, y, width, height) for pixel in row]
    return sum(1 for pixel in shown if pixel == colour) * 3 >= len(shown)


TOOL_BACKGROUND = (192, 192, 255)
FLOOD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "flood.py")


def start_flood(desk, binary):
    """Starts flood.py with 1,100 connections to the program's socket."""
    return subprocess.Popen([sys.executable, FLOOD, os.path.join(desk.env["XDG_RUNTIME_DIR"], startup(binary).socket),
                             "1100"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)


def request_flood(desk, binary):
    """1,100 connections to the socket of show requests that send nothing,
    and keep trying, while the program's soft limit of descriptors is 1,024:
    a launcher click has the tool window drawn less than a second later than
    the same click without them, from 2 s after the click the flood costs the
    program less processor time than it costs the flooder, and once the flood
    has ended the program holds the sockets it held before it, and a second
    start still reaches it."""
    session = Session(desk, binary)
    launcher = session.launcher()
    pid = session.program.process.pid
    resource.prlimit(pid, resource.RLIMIT_NOFILE, (1024, resource.prlimit(pid, resource.RLIMIT_NOFILE)[1]))
    held = sockets(pid)
    tool = session.tool("Form10")

    def time_to_draw():
        launcher.click(tool["buttonCaption"])
        clicked = time.monotonic()
        window = session.frame(tool["caption"])
        wait_for(lambda: shows_background(desk, window.accessible, TOOL_BACKGROUND), "the tool window to be drawn")
        return window, clicked, time.monotonic() - clicked

    window, _, quiet = time_to_draw()
    launcher = session.back(window)
    flood = start_flood(desk, binary)
    try:
        expect_equal(flood.stdout.readline(), "flooding\n", "the flood's start")
        time.sleep(1)  # long enough for every connection of the first round to have come and gone
        _, clicked, drawn = time_to_draw()
        expect(drawn <= quiet + 1.0,
               "the tool window was drawn %.2f s after the click, and %.2f s after it without the flood" % (drawn, quiet))
        time.sleep(max(0.0, clicked + 2 - time.monotonic()))
        used, flooder = cpu_seconds(pid), cpu_seconds(flood.pid)
        time.sleep(1)
        used, flooder = cpu_seconds(pid) - used, cpu_seconds(flood.pid) - flooder
        print("request_flood: drawn %.3f s after the click, %.3f s without the flood; processor time in a second: "
              "the program %.3f s, the flooder %.3f s" % (drawn, quiet, used, flooder), file=sys.stderr)
        expect(used <= flooder, "in a second from 2 s after the click, the program used %.3f s of processor time, "
               "the flooder %.3f s" % (used, flooder))
    finally:
        flood.stdin.close()
        print(flood.stdout.read().strip(), file=sys.stderr)
        flood.wait(timeout=DEFAULT_TIMEOUT)
    try:
        wait_for(lambda: sockets(pid) == held, "the program to hold the sockets it held before, %s" % held, timeout=5)
    except Failure as failure:
        raise Failure("%s; it holds %s" % (failure, sockets(pid)))
    second = desk.start_program(binary)
    expect_equal(second.wait_exit(), 0, "the exit status of a second start after the flood")
    session.frame(tool["caption"])


def starts_beside_flood(desk, binary):
    """Connections that send nothing never turn a real start away: beside
    1,100 of them that keep coming as they are closed, ten second starts
    one after another each end with status 0, say nothing and map no
    window, and the program still shows its launcher."""
    session = Session(desk, binary)
    session.launcher()
    watcher = desk.watch_windows()
    flood = start_flood(desk, binary)
    try:
        expect_equal(flood.stdout.readline(), "flooding\n", "the flood's start")
        watcher.mark()
        for start in range(10):
            [(elapsed, status, said)] = ended_within([second_start(desk, binary)], unread_limit(binary))
            expect_equal((status, said), (0, []), "the status and the words of second start %d beside the flood"
                         % (start + 1))
    finally:
        flood.stdin.close()
        print(flood.stdout.read().strip(), file=sys.stderr)
        flood.wait(timeout=DEFAULT_TIMEOUT)
    mapped = watcher.mark()
    expect(not mapped, "a second start beside the flood mapped a window: %s" % mapped)
    session.launcher()


def second_start(desk, binary, **extra_env):
    """Starts a second copy, on X11 unless told otherwise; returns it,
    running, and when it started."""
    env = dict(desk.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.update(extra_env)
    return time.monotonic(), subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                              stderr=subprocess.PIPE, text=True)


def end_times(starts, enough, seconds):
    """Waits, for the seconds at most, until `enough` of the starts have
    ended; returns when each that has ended did, by its index."""
    ended = {}
    deadline = time.monotonic() + seconds
    while len(ended) < enough and time.monotonic() < deadline:
        for index, (_, process) in enumerate(starts):
            if index not in ended and process.poll() is not None:
                ended[index] = time.monotonic()
        time.sleep(0.01)
    return ended


def ended_within(starts, seconds):
    """Waits for the second starts to end; returns, for each, how long it
    took, its status and what it wrote on standard error. Those still running
    after twice the time are killed."""
    ended = end_times(starts, len(starts), 2 * seconds)
    results = []
    for index, (started, process) in enumerate(starts):
        if index not in ended:
            process.kill()
        out, err = process.communicate()
        expect_equal(out, "", "what a second start wrote on standard output")
        results.append((ended.get(index, float("inf")) - started, process.returncode, err.splitlines()))
    return results


def unread_limit(binary):
    """How long a second start waits for its request to be read, as the
    program has it, and a little more for a loaded machine."""
    return startup(binary).unread_patience + 2.0


def expect_unreached(desk, binary, watcher, count, problem, starts, seconds=2.0, **extra_env):
    """Starts copies at once beside one that they cannot reach: each ends
    within the seconds with status 1 and one line that gives the problem, and
    none maps a window (watcher: desk.watch_windows(), marked)."""
    for elapsed, status, said in ended_within([second_start(desk, binary, **extra_env) for _ in range(count)],
                                              seconds):
        expect(elapsed < seconds, "%s took %.2f s to end" % (starts, elapsed))
        expect_equal((status, said), (1, [ASKED_IN_VAIN + problem + "）"]), "the status and the words of " + starts)
    mapped = watcher.mark()
    expect(not mapped, "%s mapped a window: %s" % (starts, mapped))


def stopped_copy(desk, binary):
    """A second start ends in time whatever the first copy does: with the
    first stopped (SIGSTOP), as many starts at once as the program holds
    pending (eight) each end once their request has waited unread as long
    as a start waits (five seconds), with status 1 and one line on standard
    error, and open no window; let go on, the first is as it was, and the
    next start brings it forward."""
    names = startup(binary)
    first = desk.start_program(binary)
    first.window(LAUNCHER)
    before = windows_snapshot(first)
    watcher = desk.watch_windows()
    watcher.mark()
    first.process.send_signal(signal.SIGSTOP)
    try:
        socket_path = os.path.join(desk.env["XDG_RUNTIME_DIR"], names.socket)
        expect_unreached(desk, binary, watcher, names.max_pending, socket_path + ": " + UNREAD % names.unread_patience,
                         "a second start beside a stopped copy", unread_limit(binary))
    finally:
        first.process.send_signal(signal.SIGCONT)
    expect_equal(windows_snapshot(first), before, "the first copy's windows once it goes on")
    [(elapsed, status, said)] = ended_within([second_start(desk, binary)], 1.0)
    expect_equal((status, said), (0, []), "the status and the words of the next start")


def slow_start(desk, binary):
    """A first copy whose start is held up (stopped for three seconds once
    it holds the lock and listens, as a desktop that is slow to start Qt,
    a session bus started on demand, holds it) answers the starts made
    meanwhile once it runs: as many at once as it holds pending each end
    with status 0 and say nothing, and the first copy shows its launcher."""
    names, limit = startup(binary), unread_limit(binary)
    socket_path = os.path.join(desk.env["XDG_RUNTIME_DIR"], names.socket)
    first = desk.start_program(binary)
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while not os.path.exists(socket_path):
        expect(time.monotonic() < deadline and first.process.poll() is None, "the first copy made no socket")
        time.sleep(0.001)
    first.process.send_signal(signal.SIGSTOP)
    try:
        starts = [second_start(desk, binary) for _ in range(names.max_pending)]
        time.sleep(3)  # the start held up: the stall itself, not a wait for it
    finally:
        first.process.send_signal(signal.SIGCONT)
    for elapsed, status, said in ended_within(starts, limit):
        expect(elapsed < limit, "a start beside a copy still starting took %.2f s to end" % elapsed)
        expect_equal((status, said), (0, []), "the status and the words of a start beside a copy still starting")
    first.window(LAUNCHER)


def start_at_quit(desk, binary):
    """A start that comes as the running copy ends is never taken for
    answered: with the copy stopped (SIGSTOP), Ctrl+A goes to its launcher,
    or the window manager closes a tool window of its (Alt+F4), and then as
    many starts as it holds pending send their requests; let go on, the copy has the end and
    the requests waiting together, and the end came first (the desktop has
    handed it on before the requests are sent). Twice each way:
    the copy ends with status 0, exactly one start runs in its place with
    its launcher, and the others are answered by that one (status 0,
    nothing said). The starts run on the desktop's own platform, as the
    one that runs shows its launcher there."""
    platform = {"QT_QPA_PLATFORM": "wayland"} if desk.CLIENT_PROTOCOL == "wayland" else {}
    names = startup(binary)
    for end in ("Ctrl+A", "Alt+F4", "Ctrl+A", "Alt+F4"):
        quitting = desk.start_program(binary)
        window = quitting.window(LAUNCHER)
        if end == "Alt+F4":
            desk.press(find(window, desk.atspi.ROLE_PUSH_BUTTON, "日数計算"))
            quitting.window("日数計算")
        quitting.process.send_signal(signal.SIGSTOP)
        try:
            keys = (CONTROL, ord("a")) if end == "Ctrl+A" else (ALT, KEY_F4)
            desk.hand_on(lambda: desk.chord(*keys), "key" if end == "Ctrl+A" else "close")
            starts = [second_start(desk, binary, **platform) for _ in range(names.max_pending)]
            time.sleep(0.3)  # for the requests to be sent; less than a start waits unread
        finally:
            quitting.process.send_signal(signal.SIGCONT)
        expect_equal(quitting.wait_exit(), 0, "the exit status of the copy ended by " + end)
        ended = end_times(starts, len(starts) - 1, 2 * unread_limit(binary))
        running = [Program(desk, process) for index, (_, process) in enumerate(starts) if index not in ended]
        try:
            expect_equal(len(running), 1, "the copies running of the starts at the end by " + end)
            running[0].window(LAUNCHER)
            for _, process in starts:
                if process is not running[0].process:
                    out, err = process.communicate()
                    expect_equal((process.returncode, err.splitlines()), (0, []),
                                 "the status and the words of a start at the end by " + end)
            quit_copy_that_ran(desk, running[0])
        finally:
            stop_starts(starts)


def quit_copy_that_ran(desk, program):
    """Ends, by Ctrl+A in its launcher, the one copy of several starts that runs."""
    program.window(LAUNCHER)
    desk.chord(CONTROL, ord("a"))
    expect_equal(program.wait_exit(), 0, "the exit status of the copy that ran")


def stop_starts(starts):
    """Ends whatever of the starts still runs, and reaps them all."""
    for _, process in starts:
        if process.poll() is None:
            process.kill()
        process.communicate()


def simultaneous_starts(desk, binary):
    """Twenty starts at once leave exactly one copy running, with its
    launcher; each of the others ends, having had the running copy's window
    brought forward (status 0, nothing said), within the time that a start
    waits for its request to be read: the copy that runs reads the requests
    that came while Qt started once its event loop runs."""
    limit = unread_limit(binary)
    starts = [second_start(desk, binary) for _ in range(20)]
    ended = end_times(starts, len(starts) - 1, 2 * limit)
    running = [process for index, (_, process) in enumerate(starts) if index not in ended]
    try:
        expect_equal(len(running), 1, "the copies running of twenty started at once")
        for index, moment in ended.items():
            started, process = starts[index]
            out, err = process.communicate()
            expect(moment - started < limit, "a start beside the others took %.2f s to end" % (moment - started))
            expect_equal((process.returncode, err.splitlines()), (0, []),
                         "the status and the words of a start beside the others")
        quit_copy_that_ran(desk, Program(desk, running[0]))
    finally:
        stop_starts(starts)


def unreachable_copy(desk, binary):
    """Where the socket cannot be made (its path too long for one), the first
    copy says so once and runs; a later start says that it could not reach
    it, ends with status 1 within two seconds and opens no window. So does a
    start where another program of the user holds the lock, once it has
    tried the lock again for five seconds."""
    names = startup(binary)
    runtime = os.path.join(desk.root, "r" * (110 - len(desk.root)))
    os.mkdir(runtime, 0o700)
    socket_path = os.path.join(runtime, names.socket)
    first = desk.start_program(binary, XDG_RUNTIME_DIR=runtime)
    first.window(LAUNCHER)
    said = [line for line in desk.log_text().splitlines() if line.startswith("zeplo")]
    too_long = c_library_words(desk, errno.ENAMETOOLONG)
    expect_equal(said, [LATER_STARTS_CANNOT_REACH % ("%s: %s" % (socket_path, too_long))],
                 "what the first copy says when it cannot make its socket")
    before = windows_snapshot(first)
    watcher = desk.watch_windows()
    watcher.mark()
    expect_unreached(desk, binary, watcher, 1, socket_path + ": " + too_long, "a second start",
                     XDG_RUNTIME_DIR=runtime)
    expect_equal(windows_snapshot(first), before, "the first copy's windows")

    runtime = desk.env["XDG_RUNTIME_DIR"]
    with open(os.path.join(runtime, names.lock), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        expect_unreached(desk, binary, watcher, 1, os.path.join(runtime, names.socket) + ": " +
                         c_library_words(desk, errno.ENOENT), "a start beside another program's lock",
                         unread_limit(binary))
