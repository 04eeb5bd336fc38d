// The replay of a recording: the records handed over at their looks, the answers for the
// time of day in order, the check points compared, and the one line of the verdict.
#include "platform/recording/replayer.h"
#include "platform/platform.h"
#include "platform/recording/check_point.h"
#include <cstdio>
#include <istream>

namespace recording {

namespace {
// Steers a running game from a recording and judges whether it takes the same path. The
// constructor reads the whole recording once, rewinds it and starts watching the input; beforeLook
// then hands over the records that are due, while localTime, waitingForInput and stopNow answer
// from the next record. All of them share that one record, which peek() holds until it is
// consumed. The first difference or early end settles the verdict and sets stopping_, and a later
// one cannot replace it.
constexpr std::uint8_t backspaceCharacter = 8;
constexpr std::uint8_t enterCharacter = 13;
constexpr std::uint8_t escapeCharacter = 27;
constexpr std::uint8_t spaceCharacter = 32;
constexpr std::uint8_t lastAscii = 126;

std::uint64_t screenChanges(const Platform& platform) {
    return platform.graphics.generation() + platform.text.generation();
}

std::string seconds(host::Nanoseconds t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(t) / 1e9);
    return text;
}

std::string checkPoints(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " check point" : " check points");
}
} // namespace

// A character of 0 has nothing to print, so the scan code names the key. Printable ASCII is
// quoted, so 97 gives 'a', and other values are given as numbers, so 200 gives "the character
// 200".
std::string keyName(const Key& key) {
    switch (key.character) {
    case 0:
        return "the key with scan code " + std::to_string(key.scanCode);
    case backspaceCharacter:
        return "Backspace";
    case enterCharacter:
        return "Enter";
    case escapeCharacter:
        return "Esc";
    case spaceCharacter:
        return "Space";
    default:
        break;
    }
    if (key.character > spaceCharacter && key.character <= lastAscii) {
        return std::string("'") + static_cast<char>(key.character) + "'";
    }
    return "the character " + std::to_string(key.character);
}

Replayer::Replayer(Platform& platform, std::istream& recording, ReplayerStart start)
    : platform_(platform), start_(std::move(start)), summary_(summarizeRecording(recording)),
      in_(recording) {
    // Checked before watch(): a throw here skips the destructor, so the watcher already in place
    // stays.
    if (platform_.looks.watcher() != nullptr) {
        throw RecordingError("the input is already watched");
    }
    // The first pass ran to the end of the stream, and seekg does nothing while the fail flag is
    // still set.
    in_.clear();
    in_.seekg(0);
    reader_.emplace(in_);
    platform_.mouse.device = summary_.header.pointer;
    startedAt_ = start_.clock();
    platform_.looks.watch(this);
}

Replayer::~Replayer() {
    platform_.looks.watch(nullptr);
}

// Reads a record only when none is held, so repeated calls give the same one. The pointer leads
// into next_ and must not be used after consume().
const Record* Replayer::peek() {
    if (!next_ && !reader_->ended()) {
        try {
            next_ = reader_->next();
        } catch (const RecordingError&) {
            // The file changed since it was read through; it ends where it went wrong.
            next_.reset();
        }
    }
    return next_ ? &*next_ : nullptr;
}

void Replayer::pace(const Record& record) {
    // Without paceTo the replay does not wait for the recorded times.
    if (start_.paceTo) {
        start_.paceTo(startedAt_ + record.at);
    }
    reached_ = record.at;
}

// Gives, for example, "12.34 s into the recorded run (look 900, after key 3, Enter)"; the part
// about the key is left out until a key has been handed over.
std::string Replayer::place(host::Nanoseconds at) const {
    std::string text =
        seconds(at) + " into the recorded run (look " + std::to_string(platform_.looks.count());
    if (keys_ > 0) {
        text += ", after key " + std::to_string(keys_) + ", " + keyName(lastKey_);
    }
    return text + ")";
}

// Empty when both versions are equal; otherwise it tells the player that the programs differ,
// which may explain the difference.
std::string Replayer::versionNote() const {
    if (summary_.header.programVersion == start_.programVersion) {
        return "";
    }
    return " (recorded by VLORP " + summary_.header.programVersion + ", replayed by " +
           start_.programVersion + ")";
}

void Replayer::differ(std::string_view what) {
    if (verdict_.outcome != ReplayVerdict::Outcome::unfinished) {
        return;
    }
    stopping_ = true;
    verdict_.outcome = ReplayVerdict::Outcome::differs;
    verdict_.line = "the replay left the recorded path " + std::string(what) + versionNote();
}

void Replayer::endEarly() {
    if (verdict_.outcome != ReplayVerdict::Outcome::unfinished) {
        return;
    }
    stopping_ = true;
    verdict_.outcome = ReplayVerdict::Outcome::endsEarly;
    // The time comes from the first pass, as the last whole record in the file, and not from how
    // far the replay has got.
    verdict_.line = "the recording stops short, " + seconds(summary_.last.at) +
                    " into the run (it was cut off there); the replay matched its " +
                    checkPoints(checksMatched_) + " up to there";
}

void Replayer::compare(const Record& record, std::string_view where) {
    // The title files are asked for anew at each check point, because the game may have changed
    // them during the replay.
    const CheckPoint now = takeCheckPoint(platform_, start_.titleFiles());
    const std::string difference = checkDifference(record.check, now);
    reached_ = record.at;
    if (difference.empty()) {
        ++checksMatched_;
        return;
    }
    differ(std::string(where) + ", " + place(record.at) + ": it differs in " + difference);
}

void Replayer::beforeLook(std::uint64_t look, LookKind) {
    while (!stopping_) {
        const Record* record = peek();
        if (record == nullptr) {
            endEarly();
            return;
        }
        // Records due at this look or before are handed over in file order, and the first later
        // one waits. With records at looks 7, 7 and 9, look 7 takes two and leaves the third.
        if (record->look > look) {
            return;
        }
        // A copy, because consume() gives up the record that the pointer leads to.
        const Record r = *record;
        switch (r.kind) {
        case RecordKind::check:
            consume();
            // A check point that stands before a key of the same look is compared before that key
            // is pushed, as it was taken. The number counts from one.
            compare(r, "at check point " + std::to_string(checksMatched_ + 1));
            break;
        case RecordKind::key:
            consume();
            pace(r);
            ++keys_;
            lastKey_ = r.key;
            idleWaits_ = 0;
            platform_.keyboard.pushKey(r.key);
            break;
        case RecordKind::pointer:
            consume();
            pace(r);
            idleWaits_ = 0;
            platform_.mouse.device = r.pointer;
            break;
        case RecordKind::localTime:
            // localTime() should have consumed this record before the game came to this look;
            // finding it still here means the question was not asked.
            differ(place(r.at) + ": the game did not ask for the time of day where the "
                                 "recorded one did");
            break;
        case RecordKind::quit:
            // Likewise stopNow() should have consumed the quit before this look.
            differ(place(r.at) + ": the recorded run quit after " +
                   std::to_string(r.screenChanges) +
                   " changes of the screens, the replay looks "
                   "at its input after " +
                   std::to_string(screenChanges(platform_)));
            break;
        case RecordKind::end:
            differ(place(r.at) + ": the recorded run ended here and the replay goes on");
            break;
        }
    }
}

// The host's own answer is ignored and the recorded one returned, so the game sees the same time
// of day. It must be asked at the same count of looks as in the recording; otherwise the verdict
// is settled and a default time returned.
host::LocalTime Replayer::localTime(host::LocalTime) {
    const Record* record = stopping_ ? nullptr : peek();
    if (record != nullptr && record->kind == RecordKind::localTime &&
        record->look == platform_.looks.count()) {
        const host::LocalTime answer = record->localTime;
        reached_ = record->at;
        consume();
        return answer;
    }
    if (record == nullptr) {
        endEarly();
    } else {
        differ(place(reached_) +
               ": the game asks for the time of day where the recorded one did not");
    }
    return host::LocalTime{};
}

std::optional<host::Nanoseconds> Replayer::waitingForInput() {
    const Record* record = stopping_ ? nullptr : peek();
    if (record == nullptr) {
        return std::nullopt;
    }
    // Counts waits in a row; a key or a pointer record sets the count back to zero. Up to
    // mostIdleWaits are allowed, each lasting until the next record's time.
    if (++idleWaits_ > mostIdleWaits) {
        differ(place(reached_) + ": the game waits for a key where the recording has none");
        return std::nullopt;
    }
    return startedAt_ + record->at;
}

void Replayer::giveUpWhenFarBehind() {
    const Record* record = peek();
    if (record == nullptr) {
        return;
    }
    const host::Nanoseconds replayed = start_.clock() - startedAt_;
    // Allows twice the recorded time plus a fixed slack: a record at 30 s is waited for until 60 s
    // and the slack have passed. The slack keeps records near the start from failing at once.
    if (replayed > 2 * record->at + slackBeforeGivingUp) {
        differ(place(reached_) + ": the replay has run for " + seconds(replayed) +
               " and the recording's next record came at " + seconds(record->at));
    }
}

bool Replayer::stopNow() {
    if (stopping_) {
        return true;
    }
    const Record* record = peek();
    // The quit falls between two looks, so the count of looks alone cannot place it and the
    // screens' changes do the rest. Recorded after 1200 changes, it is held back at 1199 and given
    // at 1200, or above if the count jumped past.
    if (record != nullptr && record->kind == RecordKind::quit &&
        record->look == platform_.looks.count() &&
        screenChanges(platform_) >= record->screenChanges) {
        reached_ = record->at;
        consume();
        // The outcome stays unfinished, so that finish() can still compare the end record.
        stopping_ = true;
        return true;
    }
    giveUpWhenFarBehind();
    return stopping_;
}

void Replayer::stoppedByThePlayer() {
    if (verdict_.outcome != ReplayVerdict::Outcome::unfinished) {
        return;
    }
    stopping_ = true;
    // Only the line is set; the outcome stays unfinished, as the replay neither matched nor
    // differed.
    verdict_.line = "the replay was stopped " + seconds(reached_) +
                    " into the recorded run; it had matched its " + checkPoints(checksMatched_);
}

void Replayer::end(bool quitPending) {
    // A pending quit that the replay did not ask for is taken as the player's; in all other cases
    // the end is judged against the recording.
    if (quitPending && !askedToStop()) {
        stoppedByThePlayer();
    } else {
        finish();
    }
}

void Replayer::finish() {
    if (verdict_.outcome != ReplayVerdict::Outcome::unfinished) {
        return;
    }
    // Peeks even when stopping_ is set, because after a recorded quit the end record is still to
    // come.
    const Record* record = peek();
    if (record == nullptr) {
        endEarly();
        return;
    }
    if (record->kind != RecordKind::end) {
        differ(place(reached_) + ": the game ended and the recorded run went on");
        return;
    }
    const Record end = *record;
    consume();
    compare(end, "at the end");
    // compare() may just have settled on a difference. If not, its count includes the end record:
    // four check points and the end make five.
    if (verdict_.outcome == ReplayVerdict::Outcome::unfinished) {
        stopping_ = true;
        verdict_.outcome = ReplayVerdict::Outcome::matched;
        verdict_.line = "the replay matched the recording at all its " +
                        checkPoints(checksMatched_) + " (" + seconds(end.at) + " of play)";
    }
}

} // namespace recording
