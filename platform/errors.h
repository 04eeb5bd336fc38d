// The two ways control leaves the game early. A platform operation that cannot do its
// job throws PlatformError, which the one failure handler reports; a quit (the window
// closed, Ctrl+C, a signal) raises QuitRequest, which ends the program at once.
#pragma once
#include <stdexcept>

struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Not derived from std::exception, so no handler of failures can swallow it.
struct QuitRequest {
    // Something failed on the way out (a crown stored on a quit could not be written):
    // the window closes at once, so the failure is told on standard error.
    bool failedOnTheWay = false;
};
