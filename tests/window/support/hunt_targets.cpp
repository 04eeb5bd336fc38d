// Test helper for the real-window tests: shoots Vlorps as a quick player would. It reads
// the game's window over and over, finds a target (a box of one colour, 16 pixels high
// and wider than 30, above the ground) and moves the pointer onto the target's row a
// little ahead of it, where it waits for the target to fly into it; the test holds the
// button down.
// Runs until killed. Usage: hunt_targets WINDOW_ID
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;
constexpr int targetHeight = 16;
constexpr int lowestTargetRow = 330;
// Where targets are looked for: past the text of the hits, short of the right edge.
constexpr int firstColumn = 90;
constexpr int lastColumn = 480;
constexpr int columnStep = 4;
constexpr int ahead = 110;     // how far ahead of the target's left edge the pointer waits
constexpr int rightmost = 615; // a pointer beyond the target's last column misses
constexpr long pauseNanoseconds = 4'000'000;

// The picture's place in the window: the largest 4:3 rectangle, centred.
struct Picture {
    double scale;
    int left;
    int top;
};

Picture pictureIn(int width, int height) {
    const double scale = std::min(width / double(pictureWidth), height / double(pictureHeight));
    return {scale, static_cast<int>((width - pictureWidth * scale) / 2),
            static_cast<int>((height - pictureHeight * scale) / 2)};
}

unsigned long pixelAt(XImage* image, const Picture& picture, int x, int y) {
    return XGetPixel(image, picture.left + static_cast<int>((x + 0.5) * picture.scale),
                     picture.top + static_cast<int>((y + 0.5) * picture.scale));
}

// The top of a run of exactly 16 pixels of one colour, not black, in the column, or -1.
int runTop(XImage* image, const Picture& picture, int x, unsigned long& colour) {
    int start = 0;
    for (int y = 1; y <= lowestTargetRow; ++y) {
        const bool ends = y == lowestTargetRow ||
                          pixelAt(image, picture, x, y) != pixelAt(image, picture, x, start);
        if (!ends) {
            continue;
        }
        const unsigned long found = pixelAt(image, picture, x, start);
        if (y - start == targetHeight && start > 0 && (found & 0xFFFFFF) != 0) {
            colour = found;
            return start;
        }
        start = y;
    }
    return -1;
}

bool sameRun(XImage* image, const Picture& picture, int x, int top, unsigned long colour) {
    unsigned long other = 0;
    return x < pictureWidth && runTop(image, picture, x, other) == top && other == colour;
}

// The window going away ends the hunt; no other X error should stop it either.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hunt_targets WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "hunt_targets: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const timespec pause{0, pauseNanoseconds};
    int aimX = -1; // where the pointer waits, on the row of the target it waits for
    int aimRow = -1;
    for (;;) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0) {
            return 0; // the window is gone
        }
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image != nullptr) {
            const Picture picture = pictureIn(attributes.width, attributes.height);
            for (int x = firstColumn; x <= lastColumn; x += columnStep) {
                unsigned long colour = 0;
                const int top = runTop(image, picture, x, colour);
                if (top >= 0 && sameRun(image, picture, x + 10, top, colour) &&
                    sameRun(image, picture, x + 20, top, colour) &&
                    sameRun(image, picture, x + 30, top, colour)) {
                    if (top != aimRow || x > aimX) {
                        aimX = std::min(x + ahead, rightmost);
                        aimRow = top;
                        XWarpPointer(display, None, window, 0, 0, 0, 0,
                                     picture.left + static_cast<int>(aimX * picture.scale),
                                     picture.top + static_cast<int>((top + 8) * picture.scale));
                        XFlush(display);
                    }
                    break;
                }
            }
            XDestroyImage(image);
        }
        nanosleep(&pause, nullptr);
    }
}
