#!/usr/bin/python3
"""Floods a Unix socket with connections that send nothing, as a careless or
hostile program of the same user could.

Usage: flood.py SOCKET COUNT

Keeps COUNT sockets trying to be connected: each that the listener refuses
(its queue full) tries again, each that it closes connects anew. Prints
"flooding" once every socket has tried once, and, when its standard input
ends, how many were connected then, and exits, closing them all.
"""

import errno
import os
import resource
import select
import socket
import sys
import time

RETRY_EVERY = 0.1  # seconds


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip())
    path, count = argv[1], int(argv[2])
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    waiting = [socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) for _ in range(count)]
    for one in waiting:
        one.setblocking(False)
    connected = {}
    poller = select.poll()
    poller.register(sys.stdin.fileno(), select.POLLIN)
    announced = False
    while True:
        still = []
        for one in waiting:
            error = one.connect_ex(path)
            if error in (0, errno.EISCONN):
                connected[one.fileno()] = one
                poller.register(one.fileno(), select.POLLIN)
            elif error in (errno.EAGAIN, errno.ECONNREFUSED, errno.ENOENT, errno.EINPROGRESS, errno.EALREADY):
                still.append(one)
            else:
                sys.exit("flood: connect: %s" % os.strerror(error))
        waiting = still
        if not announced:
            print("flooding", flush=True)
            announced = True
        deadline = time.monotonic() + RETRY_EVERY
        while time.monotonic() < deadline:
            for fd, _ in poller.poll(max(0, int((deadline - time.monotonic()) * 1000))):
                if fd == sys.stdin.fileno():
                    print("flood: %d of %d connected at the end" % (len(connected), count), flush=True)
                    return
                # The listener closed it (or it had data, which no flooder waits for).
                poller.unregister(fd)
                connected.pop(fd).close()
                fresh = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                fresh.setblocking(False)
                waiting.append(fresh)


if __name__ == "__main__":
    main(sys.argv)
