// The 7-bit groups, zigzag, words and texts of a recording, written and read back with
// every length and number bounded before it is trusted.
#include "platform/recording/byte_coding.h"
#include "platform/recording/recording_format.h"
#include <istream>

namespace recording {

namespace {
constexpr int groupBits = 7;
constexpr std::uint8_t groupMask = 0x7F;
constexpr std::uint8_t moreFollows = 0x80;
// Nine full groups hold 63 bits, so a tenth group has room for one bit more.
constexpr int mostGroups = 10; // 64 bits in groups of 7
} // namespace

// The low group goes first: 300 leaves 2 after the shift and is written as 0xAC 0x02. Zero still
// takes one byte.
void ByteWriter::number(std::uint64_t value) {
    while (value > groupMask) {
        byte(static_cast<std::uint8_t>((value & groupMask) | moreFollows));
        value >>= groupBits;
    }
    byte(static_cast<std::uint8_t>(value));
}

void ByteWriter::signedNumber(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Zigzag keeps small numbers of either sign short: 0, -1, 1 and -2 become 0, 1, 2 and 3. The
    // shift is made on the unsigned copy, where losing the top bit is well defined.
    number((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void ByteWriter::word(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        byte(static_cast<std::uint8_t>(value >> shift));
    }
}

void ByteWriter::text(std::string_view value) {
    number(value.size());
    bytes_ += value;
}

std::string ByteWriter::take() {
    std::string taken;
    // Swapping with an empty string leaves bytes_ surely empty, which a plain move would not
    // promise.
    taken.swap(bytes_);
    return taken;
}

bool ByteReader::atEnd() {
    return in_.peek() == std::istream::traits_type::eof();
}

std::uint8_t ByteReader::byte() {
    const int c = in_.get();
    if (c == std::istream::traits_type::eof()) {
        throw CutOff{};
    }
    // Counted only once a byte has come, so the offset stays at the bytes really read when CutOff
    // is thrown.
    ++offset_;
    return static_cast<std::uint8_t>(c);
}

std::uint64_t ByteReader::number(std::uint64_t largest, std::string_view what) {
    const std::uint64_t start = offset_;
    std::uint64_t value = 0;
    for (int group = 0; group < mostGroups; ++group) {
        const std::uint8_t b = byte();
        const std::uint64_t bits = b & groupMask;
        // The tenth group is shifted by 63, so only its lowest bit fits; higher ones would drop
        // out of the value unseen.
        if (group == mostGroups - 1 && bits > 1) {
            damaged(start, std::string(what) + " does not fit in 64 bits");
        }
        value |= bits << (groupBits * group);
        if ((b & moreFollows) == 0) {
            if (value > largest) {
                damaged(start, std::string(what) + " of " + std::to_string(value) + " is beyond " +
                                   std::to_string(largest));
            }
            return value;
        }
    }
    // Reached only when the tenth group still says that another follows.
    damaged(start, std::string(what) + " does not fit in 64 bits");
}

std::int64_t ByteReader::signedNumber(std::int64_t largest, std::string_view what) {
    const std::uint64_t start = offset_;
    const std::uint64_t bits = number(~std::uint64_t{0}, what);
    const auto magnitude = static_cast<std::int64_t>(bits >> 1);
    // Odd codes are the negative numbers: 3 has magnitude 1 and gives -2. Subtracting one after
    // the negation reaches the lowest 64-bit number without overflow.
    const std::int64_t value = (bits & 1) != 0 ? -magnitude - 1 : magnitude;
    if (value > largest || value < -largest) {
        damaged(start, std::string(what) + " of " + std::to_string(value) + " is beyond " +
                           std::to_string(largest) + " either way");
    }
    return value;
}

std::uint32_t ByteReader::word() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        value |= std::uint32_t{byte()} << shift;
    }
    return value;
}

std::string ByteReader::text(std::size_t longest, std::string_view what) {
    return raw(number(longest, what));
}

// The space is reserved before a byte is read, so the caller must bound the length first, as text
// does through number.
std::string ByteReader::raw(std::size_t length) {
    std::string bytes;
    bytes.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes.push_back(static_cast<char>(byte()));
    }
    return bytes;
}

void ByteReader::damaged(std::uint64_t at, std::string_view why) const {
    throw RecordingError("damaged at byte " + std::to_string(at) + ": " + std::string(why));
}

} // namespace recording
