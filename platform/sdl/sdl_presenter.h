// Shows the screen that is on in the window: finds what changed since the last frame,
// converts just that, enlarged by whole multiples with nearest neighbour, and hands it
// to the window's surface or to a renderer, which shows it letterboxed on black and,
// when the window is not a whole multiple, smoothed to the picture's size.
#pragma once
#include "platform/sdl/sdl_frame_outputs.h"
#include "platform/window/frame_changes.h"
#include <optional>

struct Platform;

class SdlPresenter {
public:
    // Makes the output for the window; throws HostStartError when it cannot.
    explicit SdlPresenter(SDL_Window* window);

    // Draws and shows one frame, with blinking things in the given phase: only what
    // changed, or everything when the window lost its picture (wholeFrame). Returns
    // whether the frame holds blinking things (blinking text, the input mark).
    bool present(const Platform& platform, bool blinkVisible, bool wholeFrame);
    // After SDL lost the renderer's textures: makes them again with the next frame.
    void recreateTextures();

private:
    void outputSize(int& width, int& height) const;
    // Paints an area of the screen that is on, with the input mark.
    void paint(const Platform& platform, bool blinkVisible, const window::ShownMark& mark,
               window::WholeScale scale, const window::PixelTarget& target,
               const window::PictureRect& area) const;

    std::optional<SdlSurfaceOutput> surfaceOutput_;
    std::optional<SdlTextureOutput> textureOutput_;
    window::FrameChanges changes_;
    int lastOutputWidth_ = 0;
    int lastOutputHeight_ = 0;
};
