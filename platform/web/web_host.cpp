// Opening and closing the web host, the pointer's look, and the sound the page asks for.
#include "platform/web/web_host.h"
#include "platform/platform.h"
#include "platform/web/web_page.h"
#include "platform/window/cursor_arrow.h"
#include <algorithm>
#include <emscripten.h>
#include <vector>

namespace {
WebHost* openHost = nullptr;
constexpr int largestRender = 16384;
} // namespace

WebHost::WebHost(Platform& platform) : platform_(platform), core_(platform) {
    openHost = this;
    page::setCursor(false, nullptr, 0, 0, 0, 0);
    page::audioReady();
}

WebHost::~WebHost() {
    openHost = nullptr;
}

WebHost* WebHost::open() {
    return openHost;
}

void WebHost::showPointer(bool shown, int scale) {
    if (shown == cursorShown_ && scale == cursorScale_) {
        return;
    }
    cursorShown_ = shown;
    cursorScale_ = scale;
    if (!shown) {
        page::setCursor(false, nullptr, 0, 0, 0, 0);
        return;
    }
    const window::CursorImage arrow = window::arrowCursor(scale);
    page::setCursor(true, arrow.pixels.data(), arrow.width, arrow.height, arrow.hotX, arrow.hotY);
}

const float* WebHost::renderSamples(int frames) {
    static std::vector<float> samples;
    frames = std::min(frames, largestRender);
    samples.resize(static_cast<std::size_t>(frames));
    platform_.music.sound().renderSamples(samples.data(), frames);
    return samples.data();
}

// The page's audio output asks for the next frames of sound; silence without a host.
extern "C" EMSCRIPTEN_KEEPALIVE const float* webRenderSamples(int frames) {
    static std::vector<float> silence;
    if (openHost != nullptr) {
        return openHost->renderSamples(frames);
    }
    silence.assign(static_cast<std::size_t>(std::min(frames, largestRender)), 0.0F);
    return silence.data();
}
