// The recorder's records, each placed by the count of looks and timed by the host's
// clock from the start of the recording.
#include "platform/recording/recorder.h"
#include "platform/platform.h"
#include "platform/recording/check_point.h"

namespace recording {

namespace {
Header headerOf(const Platform& platform, const RecorderStart& start) {
    Header header;
    header.programVersion = start.programVersion;
    header.abilities = start.abilities;
    header.pointer = platform.mouse.device;
    header.titleFiles = start.titleFiles();
    return header;
}

std::uint64_t screenChanges(const Platform& platform) {
    // One figure for both screens: it tells that something was drawn, not on which screen.
    return platform.graphics.generation() + platform.text.generation();
}
} // namespace

// Members are initialised in the order of their declaration, so start_ has to stand before
// startedAt_, which calls its clock.
Recorder::Recorder(Platform& platform, RecordingSink& sink, RecorderStart start)
    : platform_(platform), start_(std::move(start)), startedAt_(start_.clock()),
      pointer_(platform.mouse.device) {
    // Checked before the writer is made, so a refused recorder writes no header. Its destructor
    // does not run either, which leaves the other watcher in place.
    if (platform_.looks.watcher() != nullptr) {
        throw RecordingError("the input is already watched");
    }
    writer_.emplace(sink, headerOf(platform_, start_));
    platform_.looks.watch(this);
}

Recorder::~Recorder() {
    // The looks hold a plain pointer to this recorder, which must not outlive it.
    platform_.looks.watch(nullptr);
}

Record Recorder::record(RecordKind kind) const {
    Record r;
    r.kind = kind;
    r.look = platform_.looks.count();
    r.at = start_.clock() - startedAt_;
    return r;
}

Record Recorder::checkRecord(RecordKind kind) const {
    Record r = record(kind);
    r.check = takeCheckPoint(platform_, start_.titleFiles());
    return r;
}

// A RecordingError stops the recording but not the game: the reason is kept, the writer is
// dropped, and later records are passed over.
void Recorder::write(const Record& r) {
    if (!writer_ || finished_) {
        return;
    }
    try {
        writer_->write(r);
    } catch (const RecordingError& error) {
        failure_ = error.what();
        writer_.reset();
    }
}

host::LocalTime Recorder::localTime(host::LocalTime answer) {
    if (!quit_) {
        Record r = record(RecordKind::localTime);
        r.localTime = answer;
        write(r);
        // Makes the next look at the pointer's status take a check point.
        launched_ = true;
    }
    return answer;
}

void Recorder::quitting() {
    if (quit_ || finished_) {
        return;
    }
    // From here on keys, looks and times are ignored; finish can still write the end record.
    quit_ = true;
    Record r = record(RecordKind::quit);
    r.screenChanges = screenChanges(platform_);
    write(r);
}

void Recorder::finish() {
    write(checkRecord(RecordKind::end));
    // Set after the write, which would otherwise drop the end record.
    finished_ = true;
}

void Recorder::keyArrived(const Key& key) {
    if (!quit_) {
        arrived_.push_back(key);
    }
}

// The check point goes before the keys and the pointer's change, so it shows the state before that
// input is acted on.
void Recorder::beforeLook(std::uint64_t look, LookKind kind) {
    if (quit_) {
        return;
    }
    const bool launched = launched_ && kind == LookKind::pointerStatus;
    if (firstLook_ || launched || !arrived_.empty() || look - lastCheck_ >= looksBetweenChecks) {
        write(checkRecord(RecordKind::check));
        lastCheck_ = look;
        firstLook_ = false;
        launched_ = false;
    }
    for (const Key& key : arrived_) {
        Record r = record(RecordKind::key);
        r.key = key;
        write(r);
    }
    // Emptied even when the writer is gone, so the keys do not pile up.
    arrived_.clear();
    if (platform_.mouse.device != pointer_) {
        pointer_ = platform_.mouse.device;
        Record r = record(RecordKind::pointer);
        r.pointer = pointer_;
        write(r);
    }
}

} // namespace recording
