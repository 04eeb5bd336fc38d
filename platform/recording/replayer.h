// The replayer: hands the game, just before each look at its input, the keys and pointer
// states recorded for that look; answers the game's questions for the time of day with
// the recorded answers, in order; compares every check point; tells the host when to
// quit (where the recording quit, where it was cut off, or at the first difference); and
// says in one line whether the replay matched. Nothing else reaches the game's input:
// the host hands it none while a replay runs.
#pragma once
#include "platform/input/input_looks.h"
#include "platform/recording/recording_reader.h"
#include "platform/recording/session.h"
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

struct Platform;

namespace recording {

struct ReplayerStart {
    std::string programVersion;
    // The title files of the replay's own folder, as the game finds them now.
    std::function<TitleFileSet()> titleFiles;
    // The host's clock.
    std::function<host::Nanoseconds()> clock;
    // Lets time pass until the host's clock reaches the moment, for a replay at the
    // recorded pace; none for a replay as fast as the machine goes.
    std::function<void(host::Nanoseconds)> paceTo;
};

struct ReplayVerdict {
    enum class Outcome { unfinished, matched, differs, endsEarly };
    Outcome outcome = Outcome::unfinished;
    std::string line; // one line for the player
};

class Replayer final : public InputWatcher, public Session {
public:
    // A game that asks for a key this many times in a row while the recording has none
    // for it has left the recorded path.
    static constexpr int mostIdleWaits = 1000;
    // A replay that runs this much longer than the recording before its next record has
    // left the recorded path too (beside twice the recorded time).
    static constexpr host::Nanoseconds slackBeforeGivingUp = 60'000'000'000;

    // Reads the whole recording once, so a damaged one is refused before anything starts
    // (RecordingError), then replays it from its start: the pointer as it was, and the
    // platform's input watched until destroyed.
    Replayer(Platform& platform, std::istream& recording, ReplayerStart start);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    const Header& header() const { return summary_.header; }
    const RecordingSummary& summary() const { return summary_; }

    // The recorded answer to the game's next question for the time of day.
    host::LocalTime localTime(host::LocalTime hostAnswer) override;
    // The game waits for a key: the moment the recording's next input came, for the host
    // to wait until (nothing: return at once).
    std::optional<host::Nanoseconds> waitingForInput() override;
    // Asked at every pump and drawing: whether the host should tell the game to quit now.
    bool stopNow() override;
    bool takesPlayersInput() const override { return false; }
    void quitting() override {}
    // The recorded host's.
    HostAbilities abilities(const HostAbilities&) const override {
        return summary_.header.abilities;
    }
    // Whether the replay itself asked for the quit (where the recording quit, was cut off
    // or first differed), not the player.
    bool askedToStop() const { return stopping_; }
    // The game has ended (or quit where the recording did): compares the end.
    void finish();
    // The player quit the replay: the verdict says how far it went.
    void stoppedByThePlayer();
    // The run has ended, with a quit pending or not: a quit that the replay did not ask
    // for is the player's; any other end is compared.
    void end(bool quitPending);
    const ReplayVerdict& verdict() const { return verdict_; }

    void keyArrived(const Key&) override {}
    void beforeLook(std::uint64_t look, LookKind kind) override;

private:
    const Record* peek();
    void consume() { next_.reset(); }
    void pace(const Record& record);
    void compare(const Record& record, std::string_view where);
    void differ(std::string_view what);
    void endEarly();
    void giveUpWhenFarBehind();
    // "12.34 s into the recorded run (look 456, after key 9, Enter)"
    std::string place(host::Nanoseconds at) const;
    std::string versionNote() const;

    Platform& platform_;
    ReplayerStart start_;
    RecordingSummary summary_;
    std::istream& in_;
    std::optional<RecordingReader> reader_;
    std::optional<Record> next_;
    host::Nanoseconds startedAt_ = 0;
    host::Nanoseconds reached_ = 0; // the recorded time of the last record handled
    bool stopping_ = false;
    ReplayVerdict verdict_;
    std::uint64_t checksMatched_ = 0;
    std::uint64_t keys_ = 0;
    Key lastKey_;
    int idleWaits_ = 0;
};

// How a key is named in a replay's verdict: 'a', Enter, Esc, the key with scan code 72.
std::string keyName(const Key& key);

} // namespace recording
