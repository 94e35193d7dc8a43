// Starts a program on the X display of $DISPLAY and prints, on one line, the
// milliseconds from exec to the first top-level window it maps and its peak
// resident memory in KiB. The program is ended once its window has been up
// for a moment (its first paint included in the peak).
//
//   bench_startup_probe PROGRAM
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Milliseconds(const timespec &from, const timespec &to)
{
    return double(to.tv_sec - from.tv_sec) * 1e3 + double(to.tv_nsec - from.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // With no window manager, a program's top-level windows are children of
    // the root, and their mapping is reported to whoever watches its structure.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                       XCB_CW_EVENT_MASK, &mask));

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], static_cast<char *>(nullptr));
        _exit(127);
    }

    double mapped = -1;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                           !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
        std::free(event);
        if (isMap) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            mapped = Milliseconds(start, now);
            break;
        }
    }
    xcb_disconnect(connection);

    usleep(300 * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (mapped < 0)
        return 1;
    std::printf("%.2f %ld\n", mapped, usage.ru_maxrss);
    return 0;
}
