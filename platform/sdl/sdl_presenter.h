// Shows the screen that is on in the window: converts the graphics grid or the text
// cells into a streaming texture, enlarges it by whole multiples with nearest
// neighbour, then smoothly to the letterboxed picture, on black.
#pragma once
#include "platform/sdl/sdl_resources.h"
#include "platform/window/frame_conversion.h"
#include "platform/window/letterbox.h"

struct Platform;

class SdlPresenter {
public:
    // Makes the renderer for the window and the textures of both screens.
    explicit SdlPresenter(SDL_Window* window);

    // Draws and shows one frame, with blinking things in the given phase; when only the
    // phase changed, a renderer that keeps its picture redraws just the blinking part.
    // Returns whether the frame holds blinking things (blinking text, the input mark).
    bool present(const Platform& platform, bool blinkVisible, bool onlyBlinkChanged);
    // After SDL lost the renderer's textures: makes them again; throws PlatformError when
    // it cannot.
    void recreateTextures();

private:
    struct Base {
        SDL_Texture* texture;
        int width;
        int height;
    };
    window::CellBox convertScreen(const Platform& platform, bool blinkVisible, const Base& base);
    // Shows the base image, or only the part of it in the given area (base pixels).
    void show(const Base& base, const window::PictureRect* area);
    // The render target of the whole-multiple size, made when the size changes.
    SDL_Texture* scaledTarget(int width, int height);
    bool makeTextures();
    SdlOwned<SDL_Texture> makeTexture(int access, int width, int height,
                                      SDL_ScaleMode scaleMode) const;

    SdlOwned<SDL_Renderer> renderer_;
    SdlOwned<SDL_Texture> graphicsTexture_;
    SdlOwned<SDL_Texture> textTexture_;
    SdlOwned<SDL_Texture> scaled_;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
    int maxTextureWidth_ = 0;
    int maxTextureHeight_ = 0;
    bool keepsPicture_ = false; // the software renderer draws on the window's own surface
};
