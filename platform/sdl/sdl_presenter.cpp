// The frame path: the changed parts, their conversion straight into the window's surface
// (through the unenlarged frame and the smoothing at fractional sizes), then the parts
// pushed to the display in one request.
#include "platform/sdl/sdl_presenter.h"
#include "platform/platform.h"
#include "platform/sdl/x11_desktop.h"
#include "platform/window/picture_smoothing.h"
#include <algorithm>

namespace {
constexpr Uint32 imageFormat = SDL_PIXELFORMAT_RGB888; // 0xXXRRGGBB, as the conversion
constexpr int bitsPerPixel = 32;
constexpr int bytesPerPixel = 4;

SDL_Rect sdlRect(const window::PictureRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Whether the surface takes the conversion's pixels as they are.
bool takesOurPixels(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Keeps an image of the size given, made anew when it has another size or none; made
// tells whether it is new (and holds nothing yet). False when SDL cannot make it.
bool keepImage(SdlOwned<SDL_Surface>& image, int width, int height, bool& made) {
    if (image != nullptr && image->w == width && image->h == height) {
        return true;
    }
    image.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, bitsPerPixel, imageFormat));
    made = true;
    return image != nullptr;
}

// A surface's pixels, locked for as long as this lives where SDL asks for that.
class LockedPixels {
public:
    explicit LockedPixels(SDL_Surface& surface)
        : surface_(surface), locked_(SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0),
          ok_(!SDL_MUSTLOCK(&surface) || locked_) {}
    ~LockedPixels() {
        if (locked_) {
            SDL_UnlockSurface(&surface_);
        }
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    bool ok() const { return ok_; }
    // The pixel at (x, y), and the pixels from one row to the next.
    std::uint32_t* at(int x, int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface_.pitch +
                                                static_cast<std::ptrdiff_t>(x) * bytesPerPixel);
    }
    std::ptrdiff_t pitch() const { return surface_.pitch / bytesPerPixel; }

private:
    SDL_Surface& surface_;
    bool locked_;
    bool ok_;
};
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
    bool made = false; // a new image holds nothing yet
    if (layout.exactMultiple()) {
        base_.reset();
    } else if (!keepImage(base_, layout.baseWidth, layout.baseHeight, made)) {
        return {};
    }
    if (takesOurPixels(*surface)) {
        staging_.reset();
    } else if (!keepImage(staging_, layout.picture.width, layout.picture.height, made)) {
        return {};
    }
    wholeFrame = wholeFrame || made;
    // A whole frame begins all black, then only what is not black is drawn on it. The
    // first picture goes to the display as soon as it can: where the display paints the
    // window black itself, only what is not black is pushed, and the rest of the surface
    // is painted black once the picture shows.
    const bool blackByDisplay = wholeFrame && !pictureShown_ && clearX11WindowToBlack(window_);
    if (wholeFrame) {
        changes_.forgetToBlack();
    }
    const window::FrameStart start = window::startFrame(changes_, platform, blinkVisible, false);
    window::PresentedFrame frame;
    frame.blinks = start.blinks;

    const std::span<const window::PictureRect> parts{start.parts.begin(), start.parts.end()};
    // Pushed alone, the pieces show only pixels converted now.
    const bool piecesAlone = blackByDisplay && start.parts.piecesKept();
    std::vector<SDL_Rect> pushed;
    bool drawn =
        !wholeFrame || (piecesAlone ? paintImagesBlack() : paintBlack(*surface, width, height));
    drawn =
        drawn && (parts.empty() || drawParts(*surface, platform, blinkVisible, start, layout,
                                             piecesAlone ? start.parts.pieces() : parts, pushed));
    if (drawn && wholeFrame && !piecesAlone) {
        pushed.assign(1, SDL_Rect{0, 0, width, height});
    }
    if (drawn && !pushed.empty()) {
        drawn = SDL_UpdateWindowSurfaceRects(window_, pushed.data(),
                                             static_cast<int>(pushed.size())) == 0;
    }
    if (drawn && piecesAlone) {
        std::vector<SDL_Rect> shownAlready;
        drawn = paintBlack(*surface, width, height) &&
                (parts.empty() ||
                 drawParts(*surface, platform, blinkVisible, start, layout, parts, shownAlready));
    }
    if (!drawn) {
        changes_.forget();
        return frame;
    }
    pictureShown_ = true;
    frame.shown = true;
    return frame;
}

bool SdlPresenter::drawParts(SDL_Surface& surface, const Platform& platform, bool blinkVisible,
                             const window::FrameStart& frame, const Layout& layout,
                             std::span<const window::PictureRect> toPush,
                             std::vector<SDL_Rect>& pushed) {
    const window::PictureRect& picture = layout.picture;
    {
        SDL_Surface& target = staging_ != nullptr ? *staging_ : surface;
        const LockedPixels shown(target);
        if (!shown.ok()) {
            return false;
        }
        // The picture's pixels: from its place in the window, or from the staging
        // image's corner.
        const window::ScaledImage canvas{
            staging_ != nullptr ? shown.at(0, 0) : shown.at(picture.x, picture.y), shown.pitch()};
        // Only the pieces that changed are converted (and smoothed); the parts around
        // them go to the display whole, the pixels between them as they already were.
        const std::span<const window::PictureRect> pieces = frame.parts.pieces();
        if (base_ == nullptr) {
            for (const window::PictureRect& piece : pieces) {
                window::convertChangedPart(platform, blinkVisible, frame, layout, canvas, piece);
            }
            for (const window::PictureRect& part : toPush) {
                const window::PictureRect inPicture = window::enlargedArea(layout, part);
                pushed.push_back({picture.x + inPicture.x, picture.y + inPicture.y, inPicture.width,
                                  inPicture.height});
            }
        } else if (!smoothPieces(platform, blinkVisible, frame, layout, canvas)) {
            return false;
        } else {
            for (const window::PictureRect& part : toPush) {
                const window::PictureRect changed =
                    window::areaInPicture(picture, layout.baseWidth, layout.baseHeight, part);
                if (changed.width > 0 && changed.height > 0) {
                    pushed.push_back(sdlRect(changed));
                }
            }
        }
    }
    if (staging_ != nullptr) {
        for (const SDL_Rect& into : pushed) {
            SDL_Rect from{into.x - picture.x, into.y - picture.y, into.w, into.h};
            SDL_Rect to = into;
            if (SDL_BlitSurface(staging_.get(), &from, &surface, &to) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The pieces converted into the unenlarged image, then smoothed from it into the picture
// (all converted first: the smoothing of one reads the pixels around it).
bool SdlPresenter::smoothPieces(const Platform& platform, bool blinkVisible,
                                const window::FrameStart& frame, const Layout& layout,
                                const window::ScaledImage& canvas) {
    const LockedPixels base(*base_);
    if (!base.ok()) {
        return false;
    }
    Layout unenlarged = layout;
    unenlarged.scale = {1, 1};
    const std::span<const window::PictureRect> pieces = frame.parts.pieces();
    for (const window::PictureRect& piece : pieces) {
        window::convertChangedPart(platform, blinkVisible, frame, unenlarged,
                                   window::ScaledImage{base.at(0, 0), base.pitch()}, piece);
    }
    const window::PictureRect& picture = layout.picture;
    const window::PixelSource image{base.at(0, 0), base.pitch(), layout.scaledWidth(),
                                    layout.scaledHeight(), layout.scale};
    const window::PixelTarget into{
        canvas.pixels, canvas.pitch, picture.width, picture.height, 0, 0};
    for (const window::PictureRect& piece : pieces) {
        const window::PictureRect changed =
            window::areaInPicture(picture, layout.baseWidth, layout.baseHeight, piece);
        window::smoothPicturePart(
            image, picture.width, picture.height,
            {changed.x - picture.x, changed.y - picture.y, changed.width, changed.height}, into);
    }
    return true;
}

bool SdlPresenter::paintBlack(SDL_Surface& surface, int width, int height) {
    const SDL_Rect shown{0, 0, width, height};
    return SDL_FillRect(&surface, &shown, SDL_MapRGB(surface.format, 0, 0, 0)) == 0 &&
           paintImagesBlack();
}

bool SdlPresenter::paintImagesBlack() {
    // They hold black as the conversion writes it.
    for (SDL_Surface* image : {base_.get(), staging_.get()}) {
        if (image != nullptr && SDL_FillRect(image, nullptr, window::colourPixel(0)) != 0) {
            return false;
        }
    }
    return true;
}
