// The web host of the game, what main opens: the host core, the canvas, the pointer's
// look and the sound the page asks for. The backend operations of web_backend.cpp reach
// it while it is open.
#pragma once
#include "platform/web/web_canvas.h"
#include "platform/window/host_core/host_core.h"

struct Platform;

class WebHost {
public:
    explicit WebHost(Platform& platform);
    // Stops the music.
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The open host, or nullptr.
    static WebHost* open();

    HostCore& core() { return core_; }
    WebCanvas& canvas() { return canvas_; }
    // Hides the pointer or shows our arrow at this enlargement, when that changes.
    void showPointer(bool shown, int scale);
    // Renders the next frames of sound for the page's audio output.
    const float* renderSamples(int frames);

private:
    Platform& platform_;
    HostCore core_;
    WebCanvas canvas_;
    bool cursorShown_ = false;
    int cursorScale_ = 0;
};
