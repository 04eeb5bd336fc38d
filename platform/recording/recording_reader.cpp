// The defensive reading of a recording: the magic and the version first, every length
// bounded before it is used, every value in its range, and a file's early end told apart
// from damage.
#include "platform/recording/recording_reader.h"
#include "platform/recording/record_layout.h"
#include <istream>

namespace recording {

namespace {

// Decodes a recording from its first byte onward: the constructor takes the header, and each call
// of next() then decodes one record. Looks, times, pointer changes and check points are read
// against the values kept from earlier records, so records can be read only in order and none may
// be skipped. A file that stops inside the header is an error, while one that stops among the
// records ends them quietly with cutOff_ set. summarizeRecording runs the same reader to the end,
// so damage shows up there as a throw.
bool plainFileName(const std::string& name) {
    // The explicit length of 3 keeps the NUL in the set of refused characters; without it the
    // string would end after the backslash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void readMagic(ByteReader& in) {
    for (const char expected : magic) {
        std::uint8_t b = 0;
        // A file shorter than the magic, even an empty one, gets the same message as another
        // program's file.
        try {
            b = in.byte();
        } catch (const CutOff&) {
            throw RecordingError("not a VLORP recording");
        }
        if (b != static_cast<std::uint8_t>(expected)) {
            throw RecordingError("not a VLORP recording");
        }
    }
}

Header readHeader(ByteReader& in) {
    readMagic(in);
    Header header;
    try {
        // The whole range is let through here so that an unknown version reaches the check below
        // and gets its own message.
        header.version = in.number(~std::uint64_t{0}, "the format's version");
        if (header.version != formatVersion) {
            throw RecordingError("a recording in format version " + std::to_string(header.version) +
                                 "; this VLORP replays version " + std::to_string(formatVersion));
        }
        header.programVersion = in.text(longestProgramVersion, "the program's version");
        header.abilities = readAbilities(in);
        header.pointer = readPointerInFull(in);
        const std::uint64_t files = in.number(mostTitleFiles, "the count of title files");
        for (std::uint64_t i = 0; i < files; ++i) {
            TitleFile file;
            const std::uint64_t at = in.offset();
            file.name = in.text(longestTitleFileName, "a title file's name");
            if (!plainFileName(file.name)) {
                in.damaged(at, "a title file's name is not a plain file name");
            }
            const std::uint8_t present = in.byte();
            if (present > 1) {
                in.damaged(in.offset() - 1, "a title file is neither there nor missing");
            }
            file.present = present == 1;
            file.bytes = in.text(largestTitleFile, "a title file's size");
            // headerBytes writes an empty text for a missing file, so bytes here mean damage.
            if (!file.present && !file.bytes.empty()) {
                in.damaged(at, "a missing title file has bytes");
            }
            header.titleFiles.push_back(std::move(file));
        }
    } catch (const CutOff&) {
        throw RecordingError("cut off before its first record");
    }
    return header;
}

} // namespace

// The members are built in the order of their declaration: in_ must stand before header_, and
// header_ before pointer_.
RecordingReader::RecordingReader(std::istream& in)
    : in_(in), header_(readHeader(in_)), pointer_(header_.pointer) {}

std::optional<Record> RecordingReader::next() {
    if (ended_ || cutOff_) {
        return std::nullopt;
    }
    if (in_.atEnd()) {
        cutOff_ = true;
        return std::nullopt;
    }
    try {
        // A cut inside the record throws before the assignment, so last_ stays the last whole
        // record.
        last_ = readRecord();
    } catch (const CutOff&) {
        cutOff_ = true;
        return std::nullopt;
    }
    if (last_.kind == RecordKind::end) {
        ended_ = true;
        if (!in_.atEnd()) {
            in_.damaged(in_.offset(), "bytes follow the end of the recording");
        }
    }
    return last_;
}

Record RecordingReader::readRecord() {
    const std::uint64_t start = in_.offset();
    const std::uint8_t first = in_.byte();
    Record record;
    const std::uint8_t kind = first & kindMask;
    const bool fullPointer = kind == fullPointerKind;
    record.kind = fullPointer ? RecordKind::pointer : static_cast<RecordKind>(kind);
    const auto extra = static_cast<std::uint8_t>(first >> kindBits);
    if (kind < static_cast<std::uint8_t>(RecordKind::key) ||
        (kind > static_cast<std::uint8_t>(RecordKind::end) && !fullPointer)) {
        in_.damaged(start, "a record of unknown kind " + std::to_string(kind));
    }
    // Only a pointer record in its short form uses the upper bits; any other record must have them
    // zero.
    if (extra != 0 && (record.kind != RecordKind::pointer || fullPointer)) {
        in_.damaged(start, "a record with unknown bits");
    }
    if ((extra & nextLook) != 0) {
        if (last_.look >= mostLooks) {
            in_.damaged(start, "the looks go beyond " + std::to_string(mostLooks));
        }
        record.look = last_.look + 1;
    } else {
        // The bound is what is left up to mostLooks, so the sum cannot pass it. After look 100, a
        // 0 means look 100 again and a 5 means look 105.
        record.look = last_.look + in_.number(mostLooks - last_.look, "the looks");
    }
    // Times are added up in whole milliseconds: after a record at 1500 ms, a 250 gives 1750 ms.
    const auto lastMilliseconds = static_cast<std::uint64_t>(last_.at / nanosecondsPerMillisecond);
    record.at =
        static_cast<host::Nanoseconds>(
            lastMilliseconds + in_.number(mostMilliseconds - lastMilliseconds, "the time")) *
        nanosecondsPerMillisecond;
    // Each record carries the pointer as it stands, whatever its kind; a pointer record replaces
    // it below.
    record.pointer = pointer_;
    switch (record.kind) {
    case RecordKind::key:
        record.key.character = in_.byte();
        record.key.scanCode = in_.byte();
        break;
    case RecordKind::pointer:
        record.pointer = fullPointer ? readPointerInFull(in_)
                                     : readPointerChanges(in_, pointer_, extra & ~nextLook);
        pointer_ = record.pointer;
        break;
    case RecordKind::localTime:
        record.localTime = readLocalTime(in_);
        break;
    case RecordKind::check:
    case RecordKind::end:
        record.check = readCheck(in_, check_);
        check_ = record.check;
        break;
    case RecordKind::quit:
        record.screenChanges = in_.number(mostScreenChanges, "the screens' changes");
        break;
    }
    return record;
}

RecordingSummary summarizeRecording(std::istream& in) {
    RecordingReader reader(in);
    RecordingSummary summary;
    summary.header = reader.header();
    while (const std::optional<Record> record = reader.next()) {
        ++summary.records;
        if (record->kind == RecordKind::check || record->kind == RecordKind::end) {
            ++summary.checkPoints;
        }
    }
    summary.cutOff = reader.cutOff();
    // With no whole record in the file this is a default Record, at look 0 and time 0.
    summary.last = reader.last();
    return summary;
}

} // namespace recording
