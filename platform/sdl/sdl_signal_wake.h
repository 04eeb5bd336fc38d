// Wakes the window's wait for events when a quit signal comes: a thread of its own waits
// on the signal catcher's descriptor and posts SDL_QUIT, which ends any wait for events.
#pragma once

class SdlSignalWake {
public:
    // Starts the thread, once SDL's events run; without a descriptor it does nothing.
    SdlSignalWake();
    // Stops the posting, before SDL's events close; the thread is left waiting.
    ~SdlSignalWake();
    SdlSignalWake(const SdlSignalWake&) = delete;
    SdlSignalWake& operator=(const SdlSignalWake&) = delete;
};
