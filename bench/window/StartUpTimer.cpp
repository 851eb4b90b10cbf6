// linfuse-startup-timer: how long a program takes from its start to its first
// top-level window being mapped on the X display, over several runs.
//
//   linfuse-startup-timer [--runs=N] PROGRAM [ARGUMENT...]
//
// Watches the root window for MapNotify, starts the program, stops the clock
// at the first top-level window it maps, ends the program (SIGTERM) and waits
// for it before the next run. Prints each run and the median in ms. Meant for
// a display of its own (bench/window/time-startup starts an Xvfb).
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    xcb_connection_t* x = nullptr;
    ~Connection() {
        if (x) xcb_disconnect(x);
    }
};

void WatchRoot(xcb_connection_t* x) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
}

// Waits for the next MapNotify of a window that is not override-redirect
// (menus and tooltips are); false when the display goes away.
bool WaitForTopLevelMap(xcb_connection_t* x) {
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        if (!reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect) return true;
    }
    return false;
}

std::optional<double> TimeOneRun(xcb_connection_t* x, char** argv) {
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "linfuse-startup-timer: cannot start %s\n", argv[0]);
        return std::nullopt;
    }
    const bool mapped = WaitForTopLevelMap(x);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mapped) return std::nullopt;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    int first = 1;
    if (first < argc && std::strncmp(argv[first], "--runs=", 7) == 0) runs = std::atoi(argv[first++] + 7);
    if (first >= argc || runs < 1) {
        std::fprintf(stderr, "usage: linfuse-startup-timer [--runs=N] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Connection connection;
    connection.x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection.x)) {
        std::fprintf(stderr, "linfuse-startup-timer: cannot open the display\n");
        return 1;
    }
    WatchRoot(connection.x);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const std::optional<double> ms = TimeOneRun(connection.x, argv + first);
        if (!ms) return 1;
        std::printf("run %d: %.1f ms\n", run + 1, *ms);
        times.push_back(*ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median of %d: %.1f ms (fastest %.1f, slowest %.1f)\n", runs, times[times.size() / 2], times.front(),
                times.back());
    return 0;
}
