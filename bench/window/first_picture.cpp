// Times a program's first picture under X as a player sees it: starts the program, notes
// when its window is mapped, then reads the band of text row 10 of 25 over the first 45
// of 80 columns (where the title screen's name stands) every millisecond until it holds
// at least 200 white pixels. Prints "map MS picture MS", both from just before the
// program was started, then ends the program. Exits 1 when no picture comes in 20 s.
// Usage: vlorp_first_picture PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr double giveUpAfterMs = 20'000;
constexpr int readEveryMs = 1;
constexpr int bandRow = 10; // from 1, of 25
constexpr int textRows = 25;
constexpr int bandColumns = 45; // of 80
constexpr int textColumns = 80;
constexpr unsigned long white = 0xFFFFFF;
constexpr int whiteWanted = 200;
constexpr int endWaitSteps = 200; // of 10 ms, before the program is killed

double nowMs() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

// The window may not be viewable yet, or gone; reading it then simply finds nothing.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

int whitePixelsInBand(Display* display, Window window, int width, int height) {
    const int top = (bandRow - 1) * height / textRows;
    const int bandHeight = bandRow * height / textRows - top;
    const int bandWidth = bandColumns * width / textColumns;
    XImage* image = XGetImage(display, window, 0, top, bandWidth, bandHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    int count = 0;
    for (int y = 0; y < bandHeight; ++y) {
        for (int x = 0; x < bandWidth; ++x) {
            count += (XGetPixel(image, x, y) & white) == white ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return count;
}

void endProgram(pid_t program) {
    kill(program, SIGTERM);
    for (int step = 0; step < endWaitSteps; ++step) {
        if (waitpid(program, nullptr, WNOHANG) == program) {
            return;
        }
        usleep(10'000);
    }
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

bool programEnded(pid_t program) {
    return waitpid(program, nullptr, WNOHANG) == program;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vlorp_first_picture PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "vlorp_first_picture: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = nowMs();
    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    Window window = 0;
    double mapped = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (window == 0 && nowMs() - started < giveUpAfterMs && !programEnded(program)) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && window == 0) {
                window = event.xmap.window;
                mapped = nowMs();
            }
        }
        if (window == 0) {
            poll(&connection, 1, 10);
        }
    }
    if (window == 0) {
        std::fprintf(stderr, "vlorp_first_picture: no window was mapped\n");
        endProgram(program);
        return 1;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    while (whitePixelsInBand(display, window, attributes.width, attributes.height) < whiteWanted) {
        if (nowMs() - started > giveUpAfterMs || programEnded(program)) {
            std::fprintf(stderr, "vlorp_first_picture: no picture in the window\n");
            endProgram(program);
            return 1;
        }
        usleep(readEveryMs * 1000);
    }
    const double pictured = nowMs();
    std::printf("map %.1f picture %.1f\n", mapped - started, pictured - started);
    std::fflush(stdout);
    endProgram(program);
    XCloseDisplay(display);
    return 0;
}
