// The frame path: conversion into the base texture, one nearest-neighbour step to a
// whole multiple of it, one smooth step to the picture's size, letterboxed on black.
#include "platform/sdl/sdl_presenter.h"
#include "platform/platform.h"
#include "platform/window/frame_conversion.h"

namespace {
constexpr Uint32 textureFormat = SDL_PIXELFORMAT_RGB888; // 0xXXRRGGBB, as the conversion
constexpr int bytesPerPixel = 4;

SdlOwned<SDL_Renderer> makeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        throw HostStartError(SDL_GetError());
    }
    return SdlOwned<SDL_Renderer>(renderer);
}
} // namespace

SdlPresenter::SdlPresenter(SDL_Window* window) : renderer_(makeRenderer(window)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
    }
    recreateTextures();
}

const char* SdlPresenter::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "unknown";
}

SdlOwned<SDL_Texture> SdlPresenter::makeTexture(int access, int width, int height,
                                                SDL_ScaleMode scaleMode) const {
    SDL_Texture* texture = SDL_CreateTexture(renderer_.get(), textureFormat, access, width, height);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, scaleMode);
    }
    return SdlOwned<SDL_Texture>(texture);
}

void SdlPresenter::recreateTextures() {
    graphicsTexture_ = makeTexture(SDL_TEXTUREACCESS_STREAMING, window::gridWidth,
                                   window::gridHeight, SDL_ScaleModeNearest);
    textTexture_ = makeTexture(SDL_TEXTUREACCESS_STREAMING, window::textFrameWidth,
                               window::textFrameHeight, SDL_ScaleModeNearest);
    if (graphicsTexture_ == nullptr || textTexture_ == nullptr) {
        throw HostStartError(SDL_GetError());
    }
    scaled_.reset();
    scaledWidth_ = 0;
    scaledHeight_ = 0;
}

bool SdlPresenter::present(const Platform& platform, bool blinkVisible) {
    const bool graphics = platform.graphics.shown();
    const Base base =
        graphics ? Base{graphicsTexture_.get(), window::gridWidth, window::gridHeight}
                 : Base{textTexture_.get(), window::textFrameWidth, window::textFrameHeight};
    const bool blinks = convertScreen(platform, blinkVisible, base);
    show(base);
    return blinks;
}

bool SdlPresenter::convertScreen(const Platform& platform, bool blinkVisible, const Base& base) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(base.texture, nullptr, &pixels, &pitch) != 0) {
        return false; // the frame is skipped; the next change presents again
    }
    const window::PixelTarget target{static_cast<std::uint32_t*>(pixels), pitch / bytesPerPixel,
                                     base.width, base.height};
    bool blinks = false;
    if (platform.graphics.shown()) {
        window::convertGraphicsFrame(platform.graphics.pixels(), target);
    } else {
        blinks = window::convertTextFrame(platform.text.cells(), blinkVisible, target);
    }
    if (platform.text.inputMark()) {
        blinks = true;
        if (blinkVisible) {
            window::drawInputMark(
                {platform.text.row(), platform.text.column(), platform.text.foreground()}, target);
        }
    }
    SDL_UnlockTexture(base.texture);
    return blinks;
}

SDL_Texture* SdlPresenter::scaledTarget(int width, int height) {
    if (width > maxTextureWidth_ && maxTextureWidth_ > 0) {
        return nullptr;
    }
    if (height > maxTextureHeight_ && maxTextureHeight_ > 0) {
        return nullptr;
    }
    if (scaled_ == nullptr || width != scaledWidth_ || height != scaledHeight_) {
        scaled_ = makeTexture(SDL_TEXTUREACCESS_TARGET, width, height, SDL_ScaleModeLinear);
        scaledWidth_ = width;
        scaledHeight_ = height;
    }
    return scaled_.get();
}

void SdlPresenter::show(const Base& base) {
    SDL_Renderer* renderer = renderer_.get();
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const window::PictureRect picture = window::fitPicture(outputWidth, outputHeight);
    const SDL_Rect destination{picture.x, picture.y, picture.width, picture.height};
    const window::WholeScale scale = window::wholeScaleFor(picture, base.width, base.height);
    const int scaledWidth = base.width * scale.x;
    const int scaledHeight = base.height * scale.y;

    SDL_Texture* source = base.texture; // nearest neighbour all the way, if nothing better
    const bool exactMultiple = scaledWidth == picture.width && scaledHeight == picture.height;
    if (!exactMultiple) {
        SDL_Texture* scaled = scaledTarget(scaledWidth, scaledHeight);
        if (scaled != nullptr && SDL_SetRenderTarget(renderer, scaled) == 0) {
            SDL_RenderCopy(renderer, base.texture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            source = scaled;
        }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, source, nullptr, &destination);
    SDL_RenderPresent(renderer);
}
