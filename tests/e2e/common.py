"""What every part of the end-to-end harness shares: its failures, the
skipping of a test that cannot run here, and the waiting on what a desktop
shows."""

import os
import shutil
import subprocess
import time

SKIPPED = 77  # CTest's SKIP_RETURN_CODE for these tests
# How long a wait may take before it fails; only a failing wait takes it all,
# so it is generous for a machine that runs many desktops on two cores.
DEFAULT_TIMEOUT = 30.0


class Failure(Exception):
    pass


class Unsupported(Failure):
    """What a desktop cannot do for a flow, as the desktop showed it: the
    flow says so and goes on with what it can check there."""


def require(commands, modules=()):
    """Ends the test as skipped when the Debian packages it needs are missing
    (see skip). commands maps a command, or a file by its full path, to its
    package."""
    missing = {package for command, package in commands.items()
               if not (os.path.exists(command) if os.path.isabs(command) else shutil.which(command))}
    for module, package in modules:
        try:
            __import__(module)
        except ImportError:
            missing.add(package)
    if not missing:
        return
    skip("needs the Debian packages: %s (scripts/test installs them)" % " ".join(sorted(missing)))


def skip(why):
    """Ends the test as skipped, or in CI, where every test must run, as failed."""
    if os.environ.get("CI") == "true":
        raise SystemExit("FAIL: cannot run in CI: " + why)
    print("SKIP: " + why)
    raise SystemExit(SKIPPED)


def require_locale(name):
    """Ends the test as skipped (see skip) where the locale is not generated."""
    def folded(locale):  # locale -a writes ja_JP.utf8 for ja_JP.UTF-8
        return locale.lower().replace("-", "")
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if folded(name) not in map(folded, available):
        skip("needs the locale %s (scripts/test generates it)" % name)


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls the condition until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Failure:
            raise
        except Exception:  # an accessible object may vanish while it is read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def expect(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise Failure("%s: %r, expected %r" % (what, actual, expected))
