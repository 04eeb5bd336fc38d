// The web host of the game: the page's events into the keyboard and the mouse, the
// presenting of both screens on the canvas whenever they change, and waits that give
// the browser its turn (through Asyncify), so the page stays responsive and idles while
// the game waits. main opens one; the host operations of platform/host.h reach it.
#pragma once
#include "platform/host.h"
#include "platform/input/keyboard.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_page.h"
#include "platform/window/present_schedule.h"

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

    void waitUntil(host::Nanoseconds deadline);
    void waitForInput();
    void poll();
    void drawn();
    // Whether the player ended the run with Ctrl+C.
    bool quitAsked() const { return quitAsked_; }
    // The line editing's beep, on the run's music player.
    void beep();
    // Renders the next frames of sound for the page's audio output.
    const float* renderSamples(int frames);

private:
    // Hands every queued event to the services, then drains the music by the clock,
    // keeps the pointer's look and presents if a frame is due. Lets the browser run when
    // the game has not given it a turn for a while.
    void pump();
    void handle(const page::Event& event);
    void updateCursor();
    void presentIfDue(host::Nanoseconds now);
    // Lets the browser run for about this long; an event ends it early.
    void sleepFor(host::Nanoseconds span);
    window::ScreenState screenState() const;

    Platform& platform_;
    WebCanvas canvas_;
    window::PresentSchedule schedule_;
    host::Nanoseconds lastTurn_ = 0;
    bool sounding_ = false;
    KeyWait keyWait_ = KeyWait::nothing;
    bool quitAsked_ = false;
    bool cursorShown_ = false;
    int cursorScale_ = 0;
};
