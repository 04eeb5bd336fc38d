// The hardware cursor: made from the arrow image whenever its enlargement changes.
#include "platform/sdl/sdl_cursor.h"
#include "platform/window/cursor_arrow.h"

namespace {
constexpr int bitsPerPixel = 32;
constexpr int bytesPerPixel = 4;
} // namespace

SdlCursor::SdlCursor() {
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlCursor::update(bool shown, int scale) {
    if (shown && scale != scale_) {
        window::CursorImage image = window::arrowCursor(scale);
        SdlOwned<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
            image.pixels.data(), image.width, image.height, bitsPerPixel,
            image.width * bytesPerPixel, SDL_PIXELFORMAT_ARGB8888));
        if (surface != nullptr) {
            SdlOwned<SDL_Cursor> cursor(
                SDL_CreateColorCursor(surface.get(), image.hotX, image.hotY));
            if (cursor != nullptr) {
                SDL_SetCursor(cursor.get());
                cursor_ = std::move(cursor); // the old one is freed after the switch
            }
        }
        scale_ = scale; // a cursor that cannot be made is not retried at every pump
    }
    if (shown && !shown_) {
        shown_ = SDL_ShowCursor(SDL_ENABLE) >= 0; // tried again at the next pump
    }
}
