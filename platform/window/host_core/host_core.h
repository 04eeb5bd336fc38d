// The host core: what every host decides the same way, over the backend operations of
// host_backend.h. It hears what the backend heard and hands the game's part to the
// services through deliver (game_input.h); it decides the host's keys by their table,
// when a frame is presented, how long a wait sleeps, when a quit ends the run and when
// the game stands still. The host opens one; host_operations.cpp forwards platform/host.h
// to it while it is open. A run that is recorded or replayed asks its session at the
// same points; a replay takes no game input from the player. A core without a window
// (a check of a recording) calls no backend and runs on a virtual clock.
#pragma once
#include "platform/host.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/recording/session.h"
#include "platform/window/host_core/host_event.h"
#include "platform/window/present_schedule.h"

struct Platform;

class HostCore {
public:
    enum class Output { backend, none };

    // Becomes the open core of the run; one at a time. With no output it never calls the
    // backend and the run's clock is a virtual one.
    explicit HostCore(Platform& platform, Output output = Output::backend);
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

    // The run's recording or replay from now on (nullptr: none). It must outlive the run.
    void attach(recording::Session* session) { session_ = session; }
    recording::Session* session() const { return session_; }
    // What the display and devices can do, as the game is told.
    recording::HostAbilities abilities() const;

private:
    // Throws QuitRequest when a quit is pending or the replay asks for one, telling the
    // session first.
    void checkQuit();
    void hearForGame(const HostEvent& event);
    bool playersInput() const { return session_ == nullptr || session_->takesPlayersInput(); }
    // Hands every pending event to the services, then drains the music by the clock,
    // keeps the pointer's look and presents if a frame is due, for a game that waits or
    // (not waiting) one that is busy.
    void pump(bool waiting);
    void presentIfDue(host::Nanoseconds now, bool waiting);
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
    bool headless_ = false;
    recording::Session* session_ = nullptr;
};
