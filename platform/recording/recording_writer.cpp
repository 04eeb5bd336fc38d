// The bytes of the header and of each record, as docs/recording.md lays them out.
#include "platform/recording/recording_writer.h"
#include "platform/recording/byte_coding.h"
#include "platform/recording/record_layout.h"
#include <algorithm>

namespace recording {

// Turns the header and then each record into bytes, in the order in which RecordingReader takes
// them apart. The writer keeps the look, time, pointer and check point it wrote last and writes
// the next ones against them, just as the reader does, so the two must change together.
std::string headerBytes(const Header& header) {
    ByteWriter out;
    out.raw(magic);
    out.number(header.version);
    // Cut to the length the reader accepts; a longer text would make the whole recording
    // unreadable.
    out.text(header.programVersion.substr(0, longestProgramVersion));
    out.byte(abilityBits(header.abilities));
    writePointerInFull(out, header.pointer);
    out.number(header.titleFiles.size());
    for (const TitleFile& file : header.titleFiles) {
        out.text(file.name);
        out.byte(file.present ? 1 : 0);
        out.text(file.present ? std::string_view(file.bytes).substr(0, largestTitleFile) : "");
    }
    return out.take();
}

RecordingWriter::RecordingWriter(RecordingSink& sink, const Header& header)
    : sink_(sink), pointer_(header.pointer) {
    sink_.write(headerBytes(header));
}

void RecordingWriter::write(const Record& record) {
    ByteWriter out;
    // A look lower than the one before is written as no advance, since the distance is unsigned.
    const std::uint64_t look = std::max(record.look, look_);
    const bool pointer = record.kind == RecordKind::pointer;
    const bool fullPointer = pointer && record.pointer.resetReply != pointer_.resetReply;
    if (fullPointer) {
        out.byte(fullPointerKind);
    } else {
        std::uint8_t bits = pointer ? pointerChanges(pointer_, record.pointer) : 0;
        // From look 41 to 42 the bit alone says it, and no number follows.
        if (pointer && look == look_ + 1) {
            bits |= nextLook;
        }
        out.byte(
            static_cast<std::uint8_t>(static_cast<std::uint8_t>(record.kind) | (bits << kindBits)));
        if ((bits & nextLook) == 0) {
            out.number(look - look_);
        }
    }
    // The full form has no bit for the next look, so its distance is always written out.
    if (fullPointer) {
        out.number(look - look_);
    }
    look_ = look;
    // Rounded down and never running backwards: 1500.9 ms after 1500 ms is written as 0.
    const std::int64_t milliseconds =
        std::max(record.at / nanosecondsPerMillisecond, milliseconds_);
    out.number(static_cast<std::uint64_t>(milliseconds - milliseconds_));
    milliseconds_ = milliseconds;
    switch (record.kind) {
    case RecordKind::key:
        out.byte(record.key.character);
        out.byte(record.key.scanCode);
        break;
    case RecordKind::pointer:
        if (fullPointer) {
            writePointerInFull(out, record.pointer);
        } else {
            writePointerChanges(out, pointer_, record.pointer,
                                pointerChanges(pointer_, record.pointer));
        }
        pointer_ = record.pointer;
        break;
    case RecordKind::localTime:
        writeLocalTime(out, record.localTime);
        break;
    case RecordKind::check:
    case RecordKind::end: {
        CheckPoint check = record.check;
        check.paused = std::max(check.paused, check_.paused);
        writeCheck(out, check, check_);
        check_ = check;
        break;
    }
    case RecordKind::quit:
        out.number(record.screenChanges);
        break;
    }
    // The kept values have already moved on, so after a throw here no further record may be
    // written: it would be measured from one the sink did not take.
    sink_.write(out.bytes());
}

} // namespace recording
