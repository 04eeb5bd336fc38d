// Writes a recording: the header at once, then each record as one write to the sink, so
// a program killed at any moment leaves a file that replays up to its last record.
#pragma once
#include "platform/recording/recording_format.h"
#include <string>
#include <string_view>

namespace recording {

// Where the bytes go: a file, or memory in the page. write keeps nothing back: once it
// returns the bytes are the operating system's. A failure throws RecordingError.
class RecordingSink {
public:
    virtual void write(std::string_view bytes) = 0;

protected:
    RecordingSink() = default;
    RecordingSink(const RecordingSink&) = default;
    RecordingSink& operator=(const RecordingSink&) = default;
    ~RecordingSink() = default;
};

// The bytes of the recording in memory, for the page and the tests.
class MemorySink : public RecordingSink {
public:
    void write(std::string_view bytes) override { bytes_ += bytes; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class RecordingWriter {
public:
    RecordingWriter(RecordingSink& sink, const Header& header);

    // Each record's look, time, pointer and check point are written as the change from
    // the record (or check point) before, and the time in whole milliseconds.
    void write(const Record& record);

private:
    RecordingSink& sink_;
    std::uint64_t look_ = 0;
    std::int64_t milliseconds_ = 0;
    PointerDevice pointer_;
    CheckPoint check_;
};

// The header's bytes; for the writer and for tests that build damaged files.
std::string headerBytes(const Header& header);

} // namespace recording
