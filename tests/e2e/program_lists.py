"""What the build lists of the program for its tests (zeplo_list_tools), so
that they test what the program defines and not a copy of it: the table of
the tools, and the start-up's file names and limits. Each is a JSON file in
the build folder, beside the folder of the binary, or where CTest's
environment names it (the input method's flows run a copy of the binary
from elsewhere)."""

import collections
import json
import os

from common import Failure


def listed(binary, name, variable):
    """The JSON file `name` that the build wrote, or the one that the
    environment variable names."""
    path = os.environ.get(variable) or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(binary))), name)
    try:
        with open(path, encoding="utf-8") as table:
            return json.load(table)
    except OSError as error:
        raise Failure("no %s at %s (%s); build the program first" % (name, path, error))


def tool_table(binary):
    """The program's table of tools, in the launcher's order: for each tool
    its button's name and caption and its window's name and caption."""
    return listed(binary, "tools.json", "ZEPLO_TOOLS_JSON")


Startup = collections.namedtuple("Startup", "lock socket unread_patience max_pending")
Startup.__doc__ = """The start-up's names and limits: the file names of the
lock and of the show socket in the runtime directory; how long a later start
waits for its request to be read (unread_patience, in seconds), and so how
long it may try the lock before it gives up; and how many connections the
running copy holds pending at a time."""


def startup(binary):
    values = listed(binary, "startup.json", "ZEPLO_STARTUP_JSON")
    return Startup(values["lock"], values["socket"], values["unreadPatienceMs"] / 1000, values["maxPending"])
