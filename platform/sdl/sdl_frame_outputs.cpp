// The window's own surface and the renderer's streaming texture as frame outputs.
#include "platform/sdl/sdl_frame_outputs.h"
#include <algorithm>
#include <numeric>

namespace {
// Draws a frame by having the caller's paint function write the enlarged image, then bringing it
// to the window. Both outputs start from the changed area and widen it to the whole base image
// when the image they keep between frames is new, since that holds nothing of earlier frames. The
// surface output writes exact multiples straight into the window and smooths other sizes from a
// kept image; the texture output leaves the stretching to the renderer. A missing window surface,
// enlarged image or texture ends the frame without an error.
constexpr Uint32 imageFormat = SDL_PIXELFORMAT_RGB888; // 0xXXRRGGBB, as the conversion
constexpr int bytesPerPixel = 4;
// A changed band is smoothed alone only when the picture's rows repeat their pattern
// within this many rows, a power of two.
constexpr int longestBandPeriod = 16;

SDL_Rect sdlRect(const window::PictureRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// From base pixels to enlarged pixels: the area {8, 16, 8, 16} at scale 3 by 2 becomes {24, 32,
// 24, 32}.
window::PictureRect enlarged(const window::PictureRect& area, window::WholeScale scale) {
    return {area.x * scale.x, area.y * scale.y, area.width * scale.x, area.height * scale.y};
}

window::PictureRect wholeImage(const FrameLayout& layout) {
    return {0, 0, layout.baseWidth, layout.baseHeight};
}

// A target for the enlarged area at these pixels, which are its top-left corner.
window::PixelTarget targetAt(void* pixels, int pitchBytes, const window::PictureRect& area) {
    // SDL counts the pitch in bytes, the target in 32-bit pixels.
    return {static_cast<std::uint32_t*>(pixels),
            pitchBytes / bytesPerPixel,
            area.width,
            area.height,
            area.x,
            area.y};
}

// The pitch, not the width, leads from row to row, since rows may be padded; the offsets are
// widened before they are multiplied so that they cannot overflow an int.
void* pixelAt(const SDL_Surface& surface, int x, int y) {
    return static_cast<std::uint8_t*>(surface.pixels) +
           static_cast<std::ptrdiff_t>(y) * surface.pitch +
           static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
}
} // namespace

bool drawsOnWindowSurface(SDL_Window* window) {
    // The hint is null when nobody set it, and then a renderer is used. The format must match
    // exactly because exact multiples are painted into the surface without any conversion.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver != nullptr && SDL_strcasecmp(driver, "software") == 0 &&
           SDL_GetWindowPixelFormat(window) == imageFormat;
}

void SdlSurfaceOutput::outputSize(int& width, int& height) const {
    // Asked for anew each time, because SDL replaces the surface when the window changes size and
    // the old pointer is then no longer valid.
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    width = surface != nullptr ? surface->w : 0;
    height = surface != nullptr ? surface->h : 0;
}

bool SdlSurfaceOutput::makeScaledImage(const FrameLayout& layout, const SDL_PixelFormat& format) {
    if (scaled_ != nullptr && scaled_->w == layout.scaledWidth() &&
        scaled_->h == layout.scaledHeight() && scaled_->format->format == format.format) {
        return false;
    }
    // The image takes the window surface's own format, since SDL's linear stretch works between
    // surfaces of one format. When it cannot be made, scaled_ stays null and the next frame tries
    // again.
    scaled_.reset(SDL_CreateRGBSurfaceWithFormat(0, layout.scaledWidth(), layout.scaledHeight(),
                                                 format.BitsPerPixel, format.format));
    return true;
}

void SdlSurfaceOutput::show(const FrameLayout& layout, const PaintArea& paint) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // The layout was computed for a certain window size; with another surface its offsets could
    // reach outside the pixels.
    if (surface == nullptr || surface->w != layout.outputWidth ||
        surface->h != layout.outputHeight) {
        return; // the frame is skipped; the window's next change presents again
    }
    window::PictureRect area = layout.whole ? wholeImage(layout) : layout.changed;
    window::PictureRect pushed;
    if (layout.exactMultiple()) {
        // The kept image misses the frames painted here, so it is dropped; a later fractional size
        // then makes a new one and fills it whole.
        scaled_.reset();
        const window::PictureRect part = enlarged(area, layout.scale);
        if (part.width > 0 && part.height > 0) {
            SDL_LockSurface(surface);
            paint(targetAt(pixelAt(*surface, layout.picture.x + part.x, layout.picture.y + part.y),
                           surface->pitch, part),
                  area);
            SDL_UnlockSurface(surface);
        }
        pushed = {layout.picture.x + part.x, layout.picture.y + part.y, part.width, part.height};
    } else {
        if (makeScaledImage(layout, *surface->format)) {
            area = wholeImage(layout);
        }
        if (scaled_ == nullptr) {
            return;
        }
        const window::PictureRect part = enlarged(area, layout.scale);
        if (part.width > 0 && part.height > 0) {
            SDL_LockSurface(scaled_.get());
            paint(targetAt(pixelAt(*scaled_, part.x, part.y), scaled_->pitch, part), area);
            SDL_UnlockSurface(scaled_.get());
        }
        // The window pixels that the changed base area touches, which at a fractional size need
        // not be a multiple of its own size.
        pushed = window::areaInPicture(layout.picture, layout.baseWidth, layout.baseHeight, area);
        if (pushed.width > 0 && pushed.height > 0) {
            smoothOnto(*surface, layout, pushed);
        }
    }
    if (layout.whole) {
        for (const window::PictureRect& bar :
             window::barsAround(layout.picture, layout.outputWidth, layout.outputHeight)) {
            const SDL_Rect rect = sdlRect(bar);
            SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        // The bars lie outside the picture, so the push has to cover the whole window.
        pushed = {0, 0, layout.outputWidth, layout.outputHeight};
    }
    if (pushed.width > 0 && pushed.height > 0) {
        const SDL_Rect rect = sdlRect(pushed);
        SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
}

void SdlSurfaceOutput::smoothOnto(SDL_Surface& surface, const FrameLayout& layout,
                                  const window::PictureRect& part) {
    const window::PictureRect& picture = layout.picture;
    // The row pattern repeats after the greatest common divisor's share of each height: a picture
    // of 800 rows from an image of 1000 has a divisor of 200, so 4 picture rows match 5 image
    // rows.
    const int period = std::gcd(picture.height, layout.scaledHeight());
    const int pictureRows = picture.height / period; // picture rows per period
    const int imageRows = layout.scaledHeight() / period;
    const bool banded = pictureRows <= longestBandPeriod && (pictureRows & (pictureRows - 1)) == 0;
    SDL_Rect destination = sdlRect(picture);
    // A part as high as the picture leaves nothing to save by a band.
    if (!banded || part.height == picture.height) {
        SDL_SoftStretchLinear(scaled_.get(), nullptr, &surface, &destination);
        return;
    }
    // The band of whole periods around the part, and one period more on each side,
    // whose smoothed rows are not shown: at a band's edge they lack their neighbours.
    const int first = (part.y - picture.y) / pictureRows * pictureRows;
    // Rounded up, as first is rounded down. With 4 picture rows per period, a part at row 10 with
    // 5 rows gives first 8 and end 16; the outer band is then rows 4 to 20, cut off at the
    // picture's own edges.
    const int end =
        (part.y - picture.y + part.height + pictureRows - 1) / pictureRows * pictureRows;
    const int outerFirst = std::max(first - pictureRows, 0);
    const int outerEnd = std::min(end + pictureRows, picture.height);
    const int outerRows = outerEnd - outerFirst;
    // A new scratch surface gets the picture's full height, so bands of any height fit until the
    // picture or the format changes.
    if (band_ == nullptr || band_->w != picture.width || band_->h < outerRows ||
        band_->format->format != surface.format->format) {
        band_.reset(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height,
                                                   surface.format->BitsPerPixel,
                                                   surface.format->format));
        if (band_ == nullptr) {
            SDL_SoftStretchLinear(scaled_.get(), nullptr, &surface, &destination);
            return;
        }
    }
    // Whole periods turn into image rows without a remainder: outer rows 4 to 20 of the example
    // are read from image row 5, 20 rows high.
    SDL_Rect source{0, outerFirst / pictureRows * imageRows, layout.scaledWidth(),
                    outerRows / pictureRows * imageRows};
    SDL_Rect smoothed{0, 0, picture.width, outerRows};
    SDL_SoftStretchLinear(scaled_.get(), &source, band_.get(), &smoothed);
    // Skips the extra period above, if there is one: in the example 8 rows from scratch row 4 go
    // to picture row 8.
    SDL_Rect shown{0, first - outerFirst, picture.width, end - first};
    SDL_Rect into{picture.x, picture.y + first, picture.width, end - first};
    SDL_BlitSurface(band_.get(), &shown, &surface, &into);
}

SdlTextureOutput::SdlTextureOutput(SDL_Window* window)
    : renderer_(SDL_CreateRenderer(window, -1, 0)) {
    if (renderer_ == nullptr) {
        throw HostStartError(SDL_GetError());
    }
    SDL_RendererInfo info{};
    // If the renderer does not tell its limits they stay 0, which largestScale takes as no limit.
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
    }
}

void SdlTextureOutput::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) {
        width = 0;
        height = 0;
    }
}

// Each direction is limited by itself: a base width of 640 and a limit of 4096 allow at most 6, so
// 8 becomes 6. The scale never falls below 1, even when the base image alone exceeds the limit.
// The base sizes must not be 0.
window::WholeScale SdlTextureOutput::largestScale(window::WholeScale scale, int baseWidth,
                                                  int baseHeight) const {
    if (maxTextureWidth_ > 0) {
        scale.x = std::max(1, std::min(scale.x, maxTextureWidth_ / baseWidth));
    }
    if (maxTextureHeight_ > 0) {
        scale.y = std::max(1, std::min(scale.y, maxTextureHeight_ / baseHeight));
    }
    return scale;
}

bool SdlTextureOutput::makeTexture(const FrameLayout& layout) {
    if (texture_ != nullptr && textureWidth_ == layout.scaledWidth() &&
        textureHeight_ == layout.scaledHeight()) {
        return false;
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), imageFormat, SDL_TEXTUREACCESS_STREAMING,
                                     layout.scaledWidth(), layout.scaledHeight()));
    if (texture_ != nullptr) {
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    }
    // Recorded even when the texture could not be made; the null test above still makes the next
    // call try again.
    textureWidth_ = layout.scaledWidth();
    textureHeight_ = layout.scaledHeight();
    return true;
}

void SdlTextureOutput::show(const FrameLayout& layout, const PaintArea& paint) {
    window::PictureRect area = layout.whole ? wholeImage(layout) : layout.changed;
    if (makeTexture(layout)) {
        area = wholeImage(layout);
    }
    if (texture_ == nullptr) {
        return;
    }
    if (area.width <= 0 || area.height <= 0) {
        return; // the picture shown is still right
    }
    const window::PictureRect part = enlarged(area, layout.scale);
    const SDL_Rect lockRect = sdlRect(part);
    void* pixels = nullptr;
    int pitch = 0;
    // Locked pixels need not hold the texture's old contents, so paint has to fill the whole
    // locked part. They begin at the part's corner, not the texture's.
    if (SDL_LockTexture(texture_.get(), &lockRect, &pixels, &pitch) != 0) {
        return;
    }
    paint(targetAt(pixels, pitch, part), area);
    SDL_UnlockTexture(texture_.get());

    SDL_Renderer* renderer = renderer_.get();
    // At an exact multiple each texture pixel meets one window pixel and must stay sharp; other
    // sizes are smoothed.
    SDL_SetTextureScaleMode(texture_.get(),
                            layout.exactMultiple() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    // Bars and picture are drawn in full even for a small change, because the back buffer's
    // contents cannot be relied on after a present.
    for (const window::PictureRect& bar :
         window::barsAround(layout.picture, layout.outputWidth, layout.outputHeight)) {
        const SDL_Rect rect = sdlRect(bar);
        SDL_RenderFillRect(renderer, &rect);
    }
    const SDL_Rect destination = sdlRect(layout.picture);
    SDL_RenderCopy(renderer, texture_.get(), nullptr, &destination);
    SDL_RenderPresent(renderer);
}
