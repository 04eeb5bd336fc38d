// The plain codings of a recording's bytes: unsigned numbers in 7-bit groups (low group
// first, the top bit saying another follows), signed ones zigzagged into them, 32-bit
// words low byte first, and texts after their length. The reader counts the bytes it has
// read, so a fault can say where it is, and bounds every number it is given.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace recording {

class ByteWriter {
public:
    void byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void number(std::uint64_t value);
    void signedNumber(std::int64_t value);
    void word(std::uint32_t value);
    void text(std::string_view value); // its length, then its bytes
    void raw(std::string_view value) { bytes_ += value; }

    const std::string& bytes() const { return bytes_; }
    // Hands the bytes over and starts anew.
    std::string take();

private:
    std::string bytes_;
};

// The file ended inside what was being read.
struct CutOff {};

class ByteReader {
public:
    explicit ByteReader(std::istream& in) : in_(in) {}

    // Whether the file has no byte left; does not count as a read.
    bool atEnd();
    // Each throws CutOff when the file ends first, and RecordingError for a number
    // beyond `largest` or one with too many groups.
    std::uint8_t byte();
    std::uint64_t number(std::uint64_t largest, std::string_view what);
    std::int64_t signedNumber(std::int64_t largest, std::string_view what);
    std::uint32_t word();
    // A text whose length is at most `longest`: the length is checked before any byte
    // is kept.
    std::string text(std::size_t longest, std::string_view what);
    std::string raw(std::size_t length);

    // The bytes read so far.
    std::uint64_t offset() const { return offset_; }
    // Throws RecordingError naming the offset where the thing read began.
    [[noreturn]] void damaged(std::uint64_t at, std::string_view why) const;

private:
    std::istream& in_;
    std::uint64_t offset_ = 0;
};

} // namespace recording
