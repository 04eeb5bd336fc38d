// The host core: what every host decides the same way, over the backend operations of
// host_backend.h. It hears what the backend heard and hands the game's part to the
// services through deliver (game_input.h); it decides the host's keys by their table,
// when a frame is presented, how long a wait sleeps, when a quit ends the run and when
// the game stands still. The host opens one; host_operations.cpp forwards platform/host.h
// to it while it is open.
#pragma once
#include "platform/host.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/window/host_core/host_event.h"
#include "platform/window/present_schedule.h"

struct Platform;

class HostCore {
public:
    // Becomes the open core of the run; one at a time.
    explicit HostCore(Platform& platform);
    // Stops the music.
    ~HostCore();
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    // The open core, or nullptr.
    static HostCore* open();

    // The waits and pumps of platform/host.h.
    void waitUntil(host::Nanoseconds deadline);
    void waitForInput();
    void poll();
    void drawn();

    // One event the backend heard. Throws QuitRequest for a quit.
    void hear(const HostEvent& event);

    Platform& platform() { return platform_; }

private:
    // Hands every pending event to the services, then drains the music by the clock,
    // keeps the pointer's look and presents if a frame is due.
    void pump();
    void presentIfDue(host::Nanoseconds now);
    // Lets the host run until wake, and notes the turn.
    void sleepUntil(host::Nanoseconds wake);
    // While the window is minimised or hidden: waits, with the clock and the sound
    // standing still, until it comes back.
    void standStill();
    void heardWhileStill(const HostEvent& event);
    void heardKey(const hostKeys::KeyPress& press);
    void pointerTo(const PointerDevice& state);
    window::ScreenState screenState() const;

    Platform& platform_;
    window::PresentSchedule schedule_;
    host::Nanoseconds lastTurn_;
    bool sounding_ = false;
    KeyWait keyWait_ = KeyWait::nothing;
    bool standingStill_ = false;
};
