// What a host asks of the run's recording or of its replay, whichever the run has, at the
// points where it hands the game its input: the answer for the time of day, whether the
// player's own keys and pointer reach the game, when to quit, how long to wait for a key,
// what the display and devices can do. The recorder and the replayer both answer.
#pragma once
#include "platform/host.h"
#include "platform/recording/recording_format.h"
#include <optional>

namespace recording {

class Session {
public:
    // The answer the game gets for the time of day; the host's own is given.
    virtual host::LocalTime localTime(host::LocalTime hostAnswer) = 0;
    // Whether the keys and the pointer the host hears reach the game (the host's own keys
    // always do their work).
    virtual bool takesPlayersInput() const = 0;
    // Asked at every pump and drawing: whether the host should tell the game to quit now.
    virtual bool stopNow() = 0;
    // The host is about to tell the game to quit.
    virtual void quitting() = 0;
    // The game waits for a key and the player's keys do not reach it: the moment its next
    // input came in the recording, to wait until (nothing: return at once).
    virtual std::optional<host::Nanoseconds> waitingForInput() = 0;
    // What the display and devices can do, for the game; the host's own is given.
    virtual HostAbilities abilities(const HostAbilities& host) const = 0;

protected:
    Session() = default;
    Session(const Session&) = default;
    Session& operator=(const Session&) = default;
    ~Session() = default;
};

} // namespace recording
