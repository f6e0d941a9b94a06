// first-paint WIDTH HEIGHT SETTLE_MS PROGRAM [ARGS...]
//
// Starts the program and prints, on one line, the milliseconds from its exec to the moment its
// top-level window of WIDTH x HEIGHT shows painted pixels, then its resident memory in KiB
// SETTLE_MS later; the program is then ended. Run it on a display whose root is black (Xvfb -br):
// a window counts as painted once a sample row or column through its middle holds a pixel that
// is not black. Exit status 1 when the window does not appear within 20 s.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(20);
constexpr auto kSamplePause = std::chrono::microseconds(500);

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Target {
    int width;
    int height;
};

bool HasSize(xcb_connection_t* c, xcb_window_t w, Target target) {
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr),
                                      &std::free);
    return g && g->width == target.width && g->height == target.height;
}

// Any pixel of the strip that is not black; the alpha byte of a 32-bit pixel does not count.
bool StripPainted(xcb_connection_t* c, xcb_window_t w, int x, int y, int width, int height) {
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y),
                                          uint16_t(width), uint16_t(height), ~0u),
                            nullptr),
        &std::free);
    if (!image)
        return false;
    const uint8_t* bytes = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    for (int i = 0; i < length; ++i)
        if (i % 4 != 3 && bytes[i] != 0)
            return true;
    return false;
}

bool Painted(xcb_connection_t* c, xcb_window_t w, Target t) {
    return StripPainted(c, w, 0, t.height / 2, t.width, 1) ||
           StripPainted(c, w, t.width / 2, 0, 1, t.height);
}

// The first mapped top-level window of the target size, or nothing before the deadline.
std::optional<xcb_window_t> WaitForMap(xcb_connection_t* c, Target target, Clock::time_point end) {
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < end) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped && HasSize(c, window, target))
                return window;
        }
        poll(&fd, 1, 5);
    }
    return std::nullopt;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:" && status >> word)
            return std::stol(word);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: first-paint WIDTH HEIGHT SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const Target target{std::atoi(argv[1]), std::atoi(argv[2])};
    const int settleMs = std::atoi(argv[3]);
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "first-paint: no display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    const Clock::time_point end = start + kGiveUp;
    int status = 1;
    if (const std::optional<xcb_window_t> window = WaitForMap(c, target, end)) {
        while (Clock::now() < end && !Painted(c, *window, target))
            std::this_thread::sleep_for(kSamplePause);
        const auto shown = std::chrono::duration<double, std::milli>(Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        std::printf("%.1f %ld\n", shown.count(), ResidentKiB(child));
        status = 0;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    return status;
}
