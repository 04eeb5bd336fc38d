// Reads a recording defensively: the header at once, refusing another program's file, an
// unknown version and any size beyond the format's bounds with one line; then the
// records one by one. A file that ends early ends the records there and says so; bytes
// that cannot be a record are a damaged file.
#pragma once
#include "platform/recording/byte_coding.h"
#include "platform/recording/recording_format.h"
#include <iosfwd>
#include <optional>

namespace recording {

class RecordingReader {
public:
    // Reads the header; throws RecordingError.
    explicit RecordingReader(std::istream& in);

    const Header& header() const { return header_; }
    // The next record; nothing once the end record has been read or the file has ended
    // before it (then cutOff()). Throws RecordingError for a damaged record or bytes
    // after the end record.
    std::optional<Record> next();
    bool cutOff() const { return cutOff_; }
    bool ended() const { return ended_ || cutOff_; }
    // The last whole record read, for saying how far a cut-off file goes.
    const Record& last() const { return last_; }

private:
    Record readRecord();

    ByteReader in_;
    Header header_;
    Record last_;
    PointerDevice pointer_;
    CheckPoint check_;
    bool cutOff_ = false;
    bool ended_ = false;
};

// What a whole file holds, read through once before a replay starts so that a damaged
// file is refused before anything opens.
struct RecordingSummary {
    Header header;
    bool cutOff = false;
    std::uint64_t records = 0;
    std::uint64_t checkPoints = 0;
    Record last; // the last whole record
};
// Throws RecordingError.
RecordingSummary summarizeRecording(std::istream& in);

} // namespace recording
