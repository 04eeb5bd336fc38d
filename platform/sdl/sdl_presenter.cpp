// The frame path: what changed, its conversion into the enlarged image, and its way into
// the window's surface, smoothed at fractional sizes, then pushed to the display.
#include "platform/sdl/sdl_presenter.h"
#include "platform/platform.h"
#include "platform/window/picture_smoothing.h"
#include <algorithm>

namespace {
constexpr Uint32 imageFormat = SDL_PIXELFORMAT_RGB888; // 0xXXRRGGBB, as the conversion
constexpr int bitsPerPixel = 32;
constexpr int bytesPerPixel = 4;

SDL_Rect sdlRect(const window::PictureRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

window::PictureRect enlarged(const window::PictureRect& area, window::WholeScale scale) {
    return {area.x * scale.x, area.y * scale.y, area.width * scale.x, area.height * scale.y};
}

SDL_Surface* makeImage(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, bitsPerPixel, imageFormat);
}
} // namespace

SdlPresenter::SdlPresenter(SDL_Window* window) : window_(window) {
    if (SDL_GetWindowSurface(window_) == nullptr) {
        const char* reason = SDL_GetError();
        throw HostStartError(*reason != '\0' ? reason : "the window has no surface to show");
    }
}

window::PresentedFrame SdlPresenter::present(const Platform& platform, bool blinkVisible,
                                             bool wholeFrame, int shownWidth, int shownHeight) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        return {};
    }
    const int width = shownWidth > 0 ? std::min(shownWidth, surface->w) : surface->w;
    const int height = shownHeight > 0 ? std::min(shownHeight, surface->h) : surface->h;
    if (width != lastWidth_ || height != lastHeight_) {
        wholeFrame = true;
        lastWidth_ = width;
        lastHeight_ = height;
    }
    const Layout layout = window::frameLayout(platform, width, height);
    if (scaled_ == nullptr || scaled_->w != layout.scaledWidth() ||
        scaled_->h != layout.scaledHeight()) {
        scaled_.reset(makeImage(layout.scaledWidth(), layout.scaledHeight()));
        wholeFrame = true; // the new image holds nothing yet
        if (scaled_ == nullptr) {
            return {};
        }
    }
    const window::FrameStart start =
        window::startFrame(changes_, platform, blinkVisible, wholeFrame);
    window::PresentedFrame frame;
    frame.blinks = start.blinks;

    bool drawn = true;
    window::PictureRect pushed;
    if (start.area.width > 0 && start.area.height > 0) {
        drawn = convert(platform, blinkVisible, start, layout) &&
                copyToWindow(*surface, layout, start.area, pushed);
    }
    if (drawn && wholeFrame) {
        drawn = paintBars(*surface, layout.picture, width, height);
        pushed = {0, 0, width, height};
    }
    if (drawn && pushed.width > 0 && pushed.height > 0) {
        const SDL_Rect rect = sdlRect(pushed);
        drawn = SDL_UpdateWindowSurfaceRects(window_, &rect, 1) == 0;
    }
    if (!drawn) {
        changes_.forget();
        return frame;
    }
    frame.shown = true;
    return frame;
}

bool SdlPresenter::convert(const Platform& platform, bool blinkVisible,
                           const window::FrameStart& frame, const Layout& layout) {
    if (SDL_LockSurface(scaled_.get()) != 0) {
        return false;
    }
    const window::ScaledImage image{static_cast<std::uint32_t*>(scaled_->pixels),
                                    scaled_->pitch / bytesPerPixel};
    window::convertChangedArea(platform, blinkVisible, frame, layout, image);
    SDL_UnlockSurface(scaled_.get());
    return true;
}

bool SdlPresenter::copyToWindow(SDL_Surface& surface, const Layout& layout,
                                const window::PictureRect& area, window::PictureRect& changed) {
    const window::PictureRect& picture = layout.picture;
    if (!layout.exactMultiple()) {
        changed = window::areaInPicture(picture, layout.baseWidth, layout.baseHeight, area);
        return changed.width <= 0 || changed.height <= 0 || smoothOnto(surface, layout, changed);
    }
    const window::PictureRect part = enlarged(area, layout.scale);
    changed = {picture.x + part.x, picture.y + part.y, part.width, part.height};
    SDL_Rect from = sdlRect(part);
    SDL_Rect into = sdlRect(changed);
    return SDL_BlitSurface(scaled_.get(), &from, &surface, &into) == 0;
}

bool SdlPresenter::smoothOnto(SDL_Surface& surface, const Layout& layout,
                              const window::PictureRect& part) {
    const window::PictureRect& picture = layout.picture;
    if (smoothed_ == nullptr || smoothed_->w != picture.width || smoothed_->h != picture.height) {
        smoothed_.reset(makeImage(picture.width, picture.height));
        if (smoothed_ == nullptr) {
            return false;
        }
    }
    const window::PixelSource image{static_cast<const std::uint32_t*>(scaled_->pixels),
                                    scaled_->pitch / bytesPerPixel, scaled_->w, scaled_->h};
    const window::PixelTarget target{static_cast<std::uint32_t*>(smoothed_->pixels),
                                     smoothed_->pitch / bytesPerPixel,
                                     smoothed_->w,
                                     smoothed_->h,
                                     0,
                                     0};
    const window::PictureRect inPicture{part.x - picture.x, part.y - picture.y, part.width,
                                        part.height};
    window::smoothPicturePart(image, picture.width, picture.height, inPicture, target);
    SDL_Rect from = sdlRect(inPicture);
    SDL_Rect into = sdlRect(part);
    return SDL_BlitSurface(smoothed_.get(), &from, &surface, &into) == 0;
}

bool SdlPresenter::paintBars(SDL_Surface& surface, const window::PictureRect& picture, int width,
                             int height) {
    const Uint32 black = SDL_MapRGB(surface.format, 0, 0, 0);
    for (const window::PictureRect& bar : window::barsAround(picture, width, height)) {
        const SDL_Rect rect = sdlRect(bar);
        if (SDL_FillRect(&surface, &rect, black) != 0) {
            return false;
        }
    }
    return true;
}
