// Shows the screen that is on in the window's own surface: finds what changed since the
// last frame, converts just that into an image enlarged by whole multiples with nearest
// neighbour, and copies it into the window, letterboxed on black and, when the window is
// not a whole multiple, smoothed to the picture's size. Only the changed rectangle is
// pushed to the display.
#pragma once
#include "platform/sdl/sdl_resources.h"
#include "platform/window/frame_changes.h"
#include "platform/window/frame_start.h"

struct Platform;

class SdlPresenter {
public:
    // Takes the window's surface; throws HostStartError when the window has none, so that
    // a window which could never show anything is an error and not a blank game.
    explicit SdlPresenter(SDL_Window* window);

    // Draws and shows one frame, with blinking things in the given phase: only what
    // changed, or everything when the window lost its picture (wholeFrame). A frame that
    // SDL fails to draw is skipped, and the next one is drawn whole. The frame fills the
    // window's surface, or its top left part of the given size when the window is
    // really smaller than SDL has it (full screen asked for and not carried out).
    window::PresentedFrame present(const Platform& platform, bool blinkVisible, bool wholeFrame,
                                   int shownWidth = 0, int shownHeight = 0);

private:
    using Layout = window::FrameLayout;

    // Converts the frame's changed area into the enlarged image; false when SDL fails.
    bool convert(const Platform& platform, bool blinkVisible, const window::FrameStart& frame,
                 const Layout& layout);
    // Copies the window's part that shows an area of the base image into the window
    // surface, smoothing it on the way when the picture is not a whole multiple; sets the
    // part of the window it changed. False when SDL fails.
    bool copyToWindow(SDL_Surface& surface, const Layout& layout, const window::PictureRect& area,
                      window::PictureRect& changed);
    // Smooths the enlarged image down to the picture where the part of the window given
    // shows it, and copies that part into the window's surface.
    bool smoothOnto(SDL_Surface& surface, const Layout& layout, const window::PictureRect& part);
    // Paints the black bars beside the picture in the shown part of the surface.
    bool paintBars(SDL_Surface& surface, const window::PictureRect& picture, int width, int height);

    SDL_Window* window_;
    SdlOwned<SDL_Surface> scaled_;   // the enlarged image, 0xXXRRGGBB
    SdlOwned<SDL_Surface> smoothed_; // the smoothed picture, 0xXXRRGGBB
    window::FrameChanges changes_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};
