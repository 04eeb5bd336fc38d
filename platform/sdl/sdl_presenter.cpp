// The frame path: what changed, its place in the letterboxed picture, and the painting
// of that part through the frame conversion.
#include "platform/sdl/sdl_presenter.h"
#include "platform/platform.h"

SdlPresenter::SdlPresenter(SDL_Window* window) {
    if (drawsOnWindowSurface(window)) {
        surfaceOutput_.emplace(window);
    } else {
        textureOutput_.emplace(window);
    }
}

void SdlPresenter::recreateTextures() {
    if (textureOutput_) {
        textureOutput_->dropTexture();
    }
    changes_.forget();
}

void SdlPresenter::outputSize(int& width, int& height) const {
    if (surfaceOutput_) {
        surfaceOutput_->outputSize(width, height);
    } else {
        textureOutput_->outputSize(width, height);
    }
}

bool SdlPresenter::present(const Platform& platform, bool blinkVisible, bool wholeFrame) {
    FrameLayout layout;
    outputSize(layout.outputWidth, layout.outputHeight);
    if (layout.outputWidth <= 0 || layout.outputHeight <= 0) {
        return false;
    }
    if (layout.outputWidth != lastOutputWidth_ || layout.outputHeight != lastOutputHeight_) {
        wholeFrame = true;
        lastOutputWidth_ = layout.outputWidth;
        lastOutputHeight_ = layout.outputHeight;
    }
    if (wholeFrame) {
        changes_.forget();
    }
    const bool graphics = platform.graphics.shown();
    const bool inputMark = platform.text.inputMark();
    const window::ShownMark mark{inputMark && blinkVisible, platform.text.row(),
                                 platform.text.column(), platform.text.foreground()};
    layout.whole = wholeFrame;
    layout.picture = window::fitPicture(layout.outputWidth, layout.outputHeight);
    layout.baseWidth = graphics ? window::gridWidth : window::textFrameWidth;
    layout.baseHeight = graphics ? window::gridHeight : window::textFrameHeight;
    layout.scale = window::wholeScaleFor(layout.picture, layout.baseWidth, layout.baseHeight);
    if (textureOutput_) {
        layout.scale =
            textureOutput_->largestScale(layout.scale, layout.baseWidth, layout.baseHeight);
    }
    layout.changed = graphics ? changes_.graphicsFrame(platform.graphics.pixels(), mark)
                              : changes_.textFrame(platform.text.cells(), blinkVisible, mark);

    const PaintArea painter = [&](const window::PixelTarget& target,
                                  const window::PictureRect& area) {
        paint(platform, blinkVisible, mark, layout.scale, target, area);
    };
    if (surfaceOutput_) {
        surfaceOutput_->show(layout, painter);
    } else {
        textureOutput_->show(layout, painter);
    }
    return inputMark || (!graphics && changes_.textBlinks());
}

void SdlPresenter::paint(const Platform& platform, bool blinkVisible, const window::ShownMark& mark,
                         window::WholeScale scale, const window::PixelTarget& target,
                         const window::PictureRect& area) const {
    if (platform.graphics.shown()) {
        window::convertGraphicsArea(platform.graphics.pixels(), area, scale, target);
    } else {
        window::convertTextArea(platform.text.cells(), blinkVisible, area, scale, target);
    }
    if (mark.shown) {
        window::drawInputMark({mark.row, mark.column, mark.colour}, scale, target);
    }
}
