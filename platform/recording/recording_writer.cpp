// The bytes of the header and of each record, as docs/recording.md lays them out.
#include "platform/recording/recording_writer.h"
#include "platform/recording/byte_coding.h"
#include "platform/recording/record_layout.h"
#include <algorithm>

namespace recording {

std::string headerBytes(const Header& header) {
    ByteWriter out;
    out.raw(magic);
    out.number(header.version);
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
    const std::uint8_t changes =
        record.kind == RecordKind::pointer ? pointerChanges(pointer_, record.pointer) : 0;
    out.byte(
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(record.kind) | (changes << kindBits)));
    const std::uint64_t look = std::max(record.look, look_);
    out.number(look - look_);
    look_ = look;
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
        writePointerChanges(out, pointer_, record.pointer, changes);
        pointer_ = record.pointer;
        break;
    case RecordKind::localTime:
        writeLocalTime(out, record.localTime);
        break;
    case RecordKind::check:
    case RecordKind::end: {
        const host::Nanoseconds paused = std::max(record.check.paused, paused_);
        writeCheck(out, record.check, paused - paused_);
        paused_ = paused;
        break;
    }
    case RecordKind::quit:
        out.number(record.screenChanges);
        break;
    }
    sink_.write(out.bytes());
}

} // namespace recording
