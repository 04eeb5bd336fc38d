// Shows the screen that is on in the window's own surface: finds the parts that changed
// since the last frame and converts just those, enlarged by whole multiples with nearest
// neighbour, straight into the surface, letterboxed on black. When the window is not a
// whole multiple the parts are converted unenlarged and smoothed from there onto the
// picture's size. Only the changed rectangles are pushed to the display.
#pragma once
#include "platform/sdl/sdl_resources.h"
#include "platform/window/frame_changes.h"
#include "platform/window/frame_start.h"
#include <span>
#include <vector>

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

    // Draws every changed piece, with the input mark, into the picture's pixels (the
    // surface's own when it takes 0xXXRRGGBB, else the staging image's, copied into it)
    // and adds the window's rectangles that show the areas given; false when SDL fails.
    bool drawParts(SDL_Surface& surface, const Platform& platform, bool blinkVisible,
                   const window::FrameStart& frame, const Layout& layout,
                   std::span<const window::PictureRect> toPush, std::vector<SDL_Rect>& pushed);
    // At sizes that are not whole multiples: converts the changed pieces into the base
    // image and smooths them into the canvas; false when SDL fails.
    bool smoothPieces(const Platform& platform, bool blinkVisible, const window::FrameStart& frame,
                      const Layout& layout, const window::ScaledImage& canvas);
    // Paints the shown part of the surface black, and the images of our own.
    bool paintBlack(SDL_Surface& surface, int width, int height);
    bool paintImagesBlack();

    SDL_Window* window_;
    // The frame unenlarged, which the smoothing reads, only while the picture is not a
    // whole multiple; and the picture itself only where the surface takes other pixels.
    SdlOwned<SDL_Surface> base_;
    SdlOwned<SDL_Surface> staging_;
    window::FrameChanges changes_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool pictureShown_ = false; // a frame of ours reached the window
};
