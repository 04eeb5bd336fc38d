// The frame path: conversion into the base texture, one nearest-neighbour step to a
// whole multiple of it, one smooth step to the picture's size, letterboxed on black.
#include "platform/sdl/sdl_presenter.h"
#include "platform/errors.h"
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
        keepsPicture_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (!makeTextures()) {
        throw HostStartError(SDL_GetError());
    }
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

bool SdlPresenter::makeTextures() {
    graphicsTexture_ = makeTexture(SDL_TEXTUREACCESS_STREAMING, window::gridWidth,
                                   window::gridHeight, SDL_ScaleModeNearest);
    textTexture_ = makeTexture(SDL_TEXTUREACCESS_STREAMING, window::textFrameWidth,
                               window::textFrameHeight, SDL_ScaleModeNearest);
    scaled_.reset();
    scaledWidth_ = 0;
    scaledHeight_ = 0;
    return graphicsTexture_ != nullptr && textTexture_ != nullptr;
}

void SdlPresenter::recreateTextures() {
    if (!makeTextures()) {
        throw PlatformError(std::string("the window lost its picture: ") + SDL_GetError());
    }
}

bool SdlPresenter::present(const Platform& platform, bool blinkVisible, bool onlyBlinkChanged) {
    const bool graphics = platform.graphics.shown();
    const Base base =
        graphics ? Base{graphicsTexture_.get(), window::gridWidth, window::gridHeight}
                 : Base{textTexture_.get(), window::textFrameWidth, window::textFrameHeight};
    const window::CellBox blinking = convertScreen(platform, blinkVisible, base);
    if (onlyBlinkChanged && keepsPicture_ && !blinking.empty()) {
        const window::PictureRect area{
            (blinking.firstColumn - 1) * window::cellWidth,
            (blinking.firstRow - 1) * window::cellHeight,
            (blinking.lastColumn - blinking.firstColumn + 1) * window::cellWidth,
            (blinking.lastRow - blinking.firstRow + 1) * window::cellHeight};
        show(base, &area);
    } else {
        show(base, nullptr);
    }
    return !blinking.empty();
}

window::CellBox SdlPresenter::convertScreen(const Platform& platform, bool blinkVisible,
                                            const Base& base) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(base.texture, nullptr, &pixels, &pitch) != 0) {
        return {}; // the frame is skipped; the next change presents again
    }
    const window::PixelTarget target{static_cast<std::uint32_t*>(pixels), pitch / bytesPerPixel,
                                     base.width, base.height};
    window::CellBox blinking;
    if (platform.graphics.shown()) {
        window::convertGraphicsFrame(platform.graphics.pixels(), target);
    } else {
        blinking = window::convertTextFrame(platform.text.cells(), blinkVisible, target);
    }
    if (platform.text.inputMark()) {
        const window::InputMark mark{platform.text.row(), platform.text.column(),
                                     platform.text.foreground()};
        blinking.add(mark.row, mark.column);
        if (blinkVisible) {
            window::drawInputMark(mark, target);
        }
    }
    SDL_UnlockTexture(base.texture);
    return blinking;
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

void SdlPresenter::show(const Base& base, const window::PictureRect* area) {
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
            if (area != nullptr) {
                const SDL_Rect part{area->x * scale.x, area->y * scale.y, area->width * scale.x,
                                    area->height * scale.y};
                SDL_RenderSetClipRect(renderer, &part);
            }
            SDL_RenderCopy(renderer, base.texture, nullptr, nullptr);
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            source = scaled;
        }
    }
    if (area != nullptr) {
        const window::PictureRect part =
            window::areaInPicture(picture, base.width, base.height, *area);
        const SDL_Rect clip{part.x, part.y, part.width, part.height};
        SDL_RenderSetClipRect(renderer, &clip);
    } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        for (const window::PictureRect& bar :
             window::barsAround(picture, outputWidth, outputHeight)) {
            const SDL_Rect rect{bar.x, bar.y, bar.width, bar.height};
            SDL_RenderFillRect(renderer, &rect);
        }
    }
    SDL_RenderCopy(renderer, source, nullptr, &destination);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
}
