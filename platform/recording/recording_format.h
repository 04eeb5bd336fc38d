// What a recording of a run holds: the header (the format's version, VLORP's version,
// what the host's display and devices could do, the pointer and the title files at the
// start) and the records that follow, each placed by the count of the game's looks at
// its input. docs/recording.md describes the bytes.
#pragma once
#include "platform/host.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace recording {

// The first bytes of every recording, and the version of the format this VLORP writes
// and reads.
inline constexpr std::string_view magic = "VLORP run\n";
inline constexpr std::uint64_t formatVersion = 1;

// What a reader accepts, so that no claimed size reaches an allocation unchecked.
inline constexpr std::size_t longestProgramVersion = 64;
inline constexpr std::size_t mostTitleFiles = 8;
inline constexpr std::size_t longestTitleFileName = 64;
// The game reads at most this much of a title file, and a recording keeps no more.
inline constexpr std::size_t largestTitleFile = 64 * 1024;

// A recording that cannot be read or written; what() is the one line that says why.
struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One title file as the game finds it: there or not, and its first bytes.
struct TitleFile {
    std::string name;
    bool present = false;
    std::string bytes;
    bool operator==(const TitleFile&) const = default;
};
using TitleFileSet = std::vector<TitleFile>;

// What the host answered about its display and devices; fixed for a run.
struct HostAbilities {
    bool pointer = true;
    bool graphicsMode = true;
    bool blink = true;
    bool operator==(const HostAbilities&) const = default;
};

struct Header {
    std::uint64_t version = formatVersion;
    std::string programVersion;
    HostAbilities abilities;
    PointerDevice pointer; // as the host kept it at the start
    TitleFileSet titleFiles;
};

// What a check point holds: the shown screen and whether the pointer shows on it, hashes
// of both screens' grids and of the title files, and the game's pauses added up.
struct CheckPoint {
    bool graphicsShown = false;
    bool pointerShown = false;
    std::uint32_t graphics = 0; // the pixels
    std::uint32_t text = 0;     // the text cells, the cursor and the input mark
    std::uint32_t titles = 0;
    host::Nanoseconds paused = 0; // Pacer::askedInAll
    bool operator==(const CheckPoint&) const = default;
};

enum class RecordKind : std::uint8_t {
    key = 1,       // a key the host queued, first seen at the look
    pointer = 2,   // the pointer as the host keeps it, changed since the previous record of it
    localTime = 3, // the host's answer to the game's next question for the time of day
    check = 4,     // a check point, taken before the look
    quit = 5,      // the host told the game to quit, once the screens had changed this often
    end = 6,       // the run ended: the last check point; nothing follows
};

struct Record {
    RecordKind kind = RecordKind::end;
    // The looks the game had made when the record was taken: a key or a pointer change
    // is handed over just before the look with this number.
    std::uint64_t look = 0;
    // Since the start of the recording, in whole milliseconds: the pace of a replay.
    host::Nanoseconds at = 0;
    Key key;
    PointerDevice pointer;
    host::LocalTime localTime;
    CheckPoint check;                // for a check point and the end
    std::uint64_t screenChanges = 0; // for a quit: both screens' generations together
};

} // namespace recording
