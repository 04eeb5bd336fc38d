// Test helper for the window tests: whether the pointer is drawn where it stands, read
// from the X server's own cursor image through XFixes (screenshots never hold the
// cursor). Prints "shown" when the cursor image has a pixel that is not transparent,
// else "hidden", with its size. Usage: cursor_shown
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (display == nullptr || !XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "cursor_shown: no display with XFixes\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fprintf(stderr, "cursor_shown: the server gives no cursor image\n");
        return 1;
    }
    constexpr unsigned long alphaShift = 24;
    constexpr unsigned long alphaMask = 0xFF;
    int drawn = 0;
    for (int at = 0; at < image->width * image->height; ++at) {
        drawn += ((image->pixels[at] >> alphaShift) & alphaMask) != 0 ? 1 : 0;
    }
    std::printf("%s %dx%d\n", drawn > 0 ? "shown" : "hidden", image->width, image->height);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
