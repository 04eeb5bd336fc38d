// The two ways a frame reaches the window. On the window's own surface (when SDL draws
// in software): the enlarged image is written straight into it, and only the changed
// rectangle is pushed to the display. Through a renderer (a graphics card): the enlarged
// image lives in a streaming texture, of which only the changed part is rewritten.
#pragma once
#include "platform/sdl/sdl_resources.h"
#include "platform/window/frame_conversion.h"
#include "platform/window/letterbox.h"
#include <functional>

// Where one frame goes: the window's size in pixels, the picture in it, the base
// image's size and its whole-multiple enlargement, and the part of the base image that
// changed since the last frame.
struct FrameLayout {
    int outputWidth = 0;
    int outputHeight = 0;
    window::PictureRect picture;
    int baseWidth = 0;
    int baseHeight = 0;
    window::WholeScale scale;
    window::PictureRect changed;
    bool whole = false; // the window lost its picture: bars and picture are drawn again

    int scaledWidth() const { return baseWidth * scale.x; }
    int scaledHeight() const { return baseHeight * scale.y; }
    bool exactMultiple() const {
        return scaledWidth() == picture.width && scaledHeight() == picture.height;
    }
};

// Writes an area of the base image (in its pixels), enlarged, into the target, which
// holds at least that area enlarged.
using PaintArea = std::function<void(const window::PixelTarget&, const window::PictureRect&)>;

class SdlSurfaceOutput {
public:
    explicit SdlSurfaceOutput(SDL_Window* window) : window_(window) {}
    // The window's size in pixels, 0 x 0 when its surface is not to be had.
    void outputSize(int& width, int& height) const;
    void show(const FrameLayout& layout, const PaintArea& paint);

private:
    // Makes the enlarged image, for a picture that is not a whole multiple of the base
    // image and is smoothed onto the window; returns whether it is new.
    bool makeScaledImage(const FrameLayout& layout, const SDL_PixelFormat& format);

    // Smooths the enlarged image onto the window's surface, at least where the part of
    // the window given shows it. When the picture's rows and the image's repeat in a
    // short period of picture rows that is a power of two, smoothing a band of whole
    // periods with one period more on each side gives the very rows of smoothing it all:
    // then only that band is smoothed, on a scratch surface, and its middle copied.
    void smoothOnto(SDL_Surface& surface, const FrameLayout& layout,
                    const window::PictureRect& part);

    SDL_Window* window_;
    SdlOwned<SDL_Surface> scaled_;
    SdlOwned<SDL_Surface> band_;
};

class SdlTextureOutput {
public:
    // Makes the renderer and throws HostStartError when it cannot.
    explicit SdlTextureOutput(SDL_Window* window);
    void outputSize(int& width, int& height) const;
    void show(const FrameLayout& layout, const PaintArea& paint);
    // The enlargement brought within the renderer's largest texture.
    window::WholeScale largestScale(window::WholeScale scale, int baseWidth, int baseHeight) const;
    // After SDL lost the renderer's textures: the next frame makes them again.
    void dropTexture() { texture_.reset(); }

private:
    // Makes the texture of the enlarged size; returns whether it is new.
    bool makeTexture(const FrameLayout& layout);

    SdlOwned<SDL_Renderer> renderer_;
    SdlOwned<SDL_Texture> texture_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int maxTextureWidth_ = 0;
    int maxTextureHeight_ = 0;
};

// Whether a window should be drawn on its own surface: when SDL was told to draw in
// software and the window's pixels are the 32-bit 0xXXRRGGBB the conversion makes.
bool drawsOnWindowSurface(SDL_Window* window);
