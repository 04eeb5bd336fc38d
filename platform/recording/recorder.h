// The recorder: watches the game's looks at its input and writes, before each look, the
// keys the host queued since the look before and the pointer when it changed; a check
// point before the first look, before every look that sees a new key, before the first
// status read of the pointer after an answer for the time of day (each target's first
// frame), and after a stretch of looks without one; and what the host tells it: each
// answer for the time of day, a quit, the end with a last check point.
// A failure to write stops the recording, not the game.
#pragma once
#include "platform/input/input_looks.h"
#include "platform/recording/recording_writer.h"
#include "platform/recording/session.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Platform;

namespace recording {

// What the host tells a recorder when it starts.
struct RecorderStart {
    std::string programVersion;
    HostAbilities abilities;
    // The title files as the game finds them now.
    std::function<TitleFileSet()> titleFiles;
    // The host's clock, for the pace of a replay.
    std::function<host::Nanoseconds()> clock;
};

class Recorder final : public InputWatcher, public Session {
public:
    // A check point at least this often, in looks, while no key arrives: a few seconds of
    // flight.
    static constexpr std::uint64_t looksBetweenChecks = 64;

    // Writes the header and watches the platform's input until destroyed; throws
    // RecordingError when the header cannot be written.
    Recorder(Platform& platform, RecordingSink& sink, RecorderStart start);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The host's answer to the game's question for the time of day: recorded, returned.
    host::LocalTime localTime(host::LocalTime answer) override;
    // The host is about to tell the game to quit: recorded.
    void quitting() override;
    bool takesPlayersInput() const override { return true; }
    bool stopNow() override { return false; }
    std::optional<host::Nanoseconds> waitingForInput() override { return std::nullopt; }
    HostAbilities abilities(const HostAbilities& host) const override { return host; }
    // The run is over: the end record with the last check point. Nothing follows it.
    void finish();
    // Why writing stopped, when it did.
    const std::optional<std::string>& failure() const { return failure_; }

    void keyArrived(const Key& key) override;
    void beforeLook(std::uint64_t look, LookKind kind) override;

private:
    Record record(RecordKind kind) const;
    void write(const Record& record);
    Record checkRecord(RecordKind kind) const;

    Platform& platform_;
    RecorderStart start_;
    host::Nanoseconds startedAt_ = 0;
    std::optional<RecordingWriter> writer_;
    std::vector<Key> arrived_;
    PointerDevice pointer_;
    std::uint64_t lastCheck_ = 0;
    bool firstLook_ = true;
    // The time of day was asked, as at each target's launch: the next status read of
    // the pointer, which sees the target in its first frame, has a check point.
    bool launched_ = false;
    bool quit_ = false;
    bool finished_ = false;
    std::optional<std::string> failure_;
};

} // namespace recording
