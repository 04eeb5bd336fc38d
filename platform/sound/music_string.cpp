// The music-string reader: commands read left to right, blanks and tabs skipped
// everywhere, lower case as upper case, numbers of one to five digits. The whole string
// is read before any entry is queued, so a bad string plays nothing.
#include "platform/sound/music_string.h"
#include "platform/errors.h"
#include <algorithm>
#include <array>
#include <string>

namespace music {
namespace {

// Turns a music string into a list of tones, gaps and rests timed in units. One position moves
// through the text; a command either changes the reader's own copy of the settings, which shapes
// what comes after it, or appends entries worked out from the settings at that point. The caller's
// settings are replaced only after the whole string was read, so a string that throws leaves them
// as they were.
constexpr int topOctave = 6;
constexpr int semitonesPerOctave = 12;
constexpr int highestNoteNumber = 84;
constexpr int longestLength = 64;
constexpr int slowestTempo = 32;
constexpr int fastestTempo = 255;
constexpr int maxDigits = 5;
constexpr int unitsPerWholeNoteMinute = 96'000; // units of a whole note at tempo 1

// The semitones of octave 6 in Hz, C to B.
constexpr std::array<int, semitonesPerOctave> topOctaveFrequencies = {
    4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};

// Semitone of each note letter A to G.
constexpr std::array<int, 7> letterSemitones = {10, 12, 1, 3, 5, 6, 8};

// Serves one string once: readAll moves the entries out. The text is only a view, so its
// characters must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, Settings settings) : text_(text), settings_(settings) {}

    std::vector<Entry> readAll() {
        while (skipBlanks()) {
            readCommand();
        }
        return std::move(entries_);
    }
    const Settings& settings() const { return settings_; }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw PlatformError("music string: " + what + " at position " +
                            std::to_string(position_ + 1));
    }

    // Moves past blanks and tabs; false at the end of the string.
    bool skipBlanks() {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) {
            ++position_;
        }
        return position_ < text_.size();
    }

    // The next character that is no blank, in upper case, without taking it; 0 at the end.
    char peek() {
        // Blanks are passed for good, so position_ stands on the character returned; callers rely
        // on this when they take it with a bare ++position_.
        if (!skipBlanks()) {
            return 0;
        }
        const char c = text_[position_];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }

    // At the end of the string this returns 0 and still moves on, one past the size, so a caller
    // that fails on the result steps back first.
    char take() {
        const char c = peek();
        ++position_;
        return c;
    }

    bool digitNext() {
        const char c = peek();
        return c >= '0' && c <= '9';
    }

    // One to five digits, blanks allowed between them, and a semicolon after them.
    int readNumber() {
        int value = 0;
        int digits = 0;
        while (digitNext()) {
            // Checked before the digit is added, so the value stays at 99999 or below and cannot
            // overflow.
            if (++digits > maxDigits) {
                fail("a number of more than five digits");
            }
            value = value * 10 + (take() - '0');
        }
        if (peek() == ';') {
            ++position_;
        }
        return value;
    }

    int readRequiredNumber(char command, int lowest, int highest) {
        if (!digitNext()) {
            fail(std::string("no number after ") + command);
        }
        const int value = readNumber();
        if (value < lowest || value > highest) {
            fail(std::string("number out of range after ") + command);
        }
        return value;
    }

    // Units of a note or rest of this length, with the dots that follow it.
    int readDots(int units) {
        // Each dot adds half of what the one before added: 200 units with two dots give 200 + 100
        // + 50 = 350. The addition shrinks to 0, so no number of dots can double the length.
        int total = units;
        int addition = units;
        while (peek() == '.') {
            ++position_;
            addition /= 2;
            total += addition;
        }
        return total;
    }

    void readCommand() {
        const char command = take();
        switch (command) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
            readNoteLetter(command);
            break;
        case 'N': {
            const int number = readRequiredNumber(command, 0, highestNoteNumber);
            const int units = readDots(unitsForLength(settings_.defaultLength, settings_.tempo));
            if (number == 0) {
                addRest(units);
            } else {
                // Numbers count semitones from 1, the C of octave 0: 34 gives semitone 33 % 12 + 1
                // = 10 and octave 33 / 12 = 2, an A of 440 Hz.
                addNote((number - 1) % semitonesPerOctave + 1, (number - 1) / semitonesPerOctave,
                        units);
            }
            break;
        }
        case 'O':
            settings_.octave = readRequiredNumber(command, 0, topOctave);
            break;
        case '>':
            // A step beyond the top or bottom octave stays there, where O with such a number
            // fails.
            settings_.octave = std::min(settings_.octave + 1, topOctave);
            break;
        case '<':
            settings_.octave = std::max(settings_.octave - 1, 0);
            break;
        case 'L':
            settings_.defaultLength = readRequiredNumber(command, 1, longestLength);
            break;
        case 'P': {
            const int length = readRequiredNumber(command, 0, longestLength);
            if (length == 0) {
                // P0 adds no rest, but its dots must still be taken, or the next one would be read
                // as a command and fail.
                readDots(0);
            } else {
                addRest(readDots(unitsForLength(length, settings_.tempo)));
            }
            break;
        }
        case 'T':
            settings_.tempo = readRequiredNumber(command, slowestTempo, fastestTempo);
            break;
        case 'M':
            readStyleOrMode();
            break;
        default:
            // Back onto the character just taken, so that the message gives its position.
            --position_;
            fail("no command");
        }
    }

    void readNoteLetter(char letter) {
        int semitone = letterSemitones[static_cast<std::size_t>(letter - 'A')];
        const char accidental = peek();
        if (accidental == '#' || accidental == '+') {
            // Semitones run from 1 to 12. B sharp would be 13 and C flat 0, both outside the
            // frequency table; E sharp and F flat are refused as well.
            if (letter == 'B' || letter == 'E') {
                fail(std::string("no sharp on ") + letter);
            }
            ++position_;
            ++semitone;
        } else if (accidental == '-') {
            if (letter == 'C' || letter == 'F') {
                fail(std::string("no flat on ") + letter);
            }
            ++position_;
            --semitone;
        }
        int length = settings_.defaultLength;
        if (digitNext()) {
            const int written = readNumber();
            if (written > longestLength) {
                fail("note length out of range");
            }
            // A written 0 keeps the default length, which also keeps a zero out of the division in
            // unitsForLength.
            if (written != 0) {
                length = written;
            }
        }
        addNote(semitone, settings_.octave, readDots(unitsForLength(length, settings_.tempo)));
    }

    void readStyleOrMode() {
        switch (take()) {
        case 'F':
            settings_.mode = Mode::foreground;
            break;
        case 'B':
            settings_.mode = Mode::background;
            break;
        case 'N':
            settings_.style = Style::normal;
            break;
        case 'L':
            settings_.style = Style::legato;
            break;
        case 'S':
            settings_.style = Style::staccato;
            break;
        default:
            --position_;
            fail("no style or mode after M");
        }
    }

    // Splits the units by style into sound and silence: 200 units give 175 and 25 in normal style,
    // 150 and 50 in staccato, and 200 with no gap in legato. Very short notes lose the gap to
    // rounding: 5 units in normal style give a tone of 4 and no gap entry.
    void addNote(int semitone, int octave, int units) {
        int tone = units;
        int gap = 0;
        if (settings_.style == Style::normal) {
            tone = 7 * units / 8;
            gap = units / 8;
        } else if (settings_.style == Style::staccato) {
            tone = 3 * units / 4;
            gap = units / 4;
        }
        entries_.push_back({EntryKind::tone, noteFrequency(semitone, octave), std::max(tone, 1)});
        if (gap > 0) {
            entries_.push_back({EntryKind::gap, 0, gap});
        }
    }

    void addRest(int units) { entries_.push_back({EntryKind::rest, 0, units}); }

    std::string_view text_;
    std::size_t position_ = 0;
    Settings settings_;
    std::vector<Entry> entries_;
};

} // namespace

// Halves the top octave's frequency once for each octave below it, and rounds by adding the last
// bit shifted out. C in octave 2 shifts 4186 by 4: 261, plus a last bit of 1, gives 262. The
// semitone must be 1 to 12 and the octave 0 to 6.
int noteFrequency(int semitone, int octave) {
    const int top = topOctaveFrequencies[static_cast<std::size_t>(semitone - 1)];
    const int shift = topOctave - octave;
    if (shift == 0) {
        return top;
    }
    const int lastBitOut = (top >> (shift - 1)) & 1;
    return (top >> shift) + lastBitOut;
}

// Rounds down: a quarter note at tempo 120 is 96000 / (120 * 4) = 200 units. Within the ranges the
// commands accept, results run from 5 to 3000; neither argument may be 0.
int unitsForLength(int length, int tempo) {
    return unitsPerWholeNoteMinute / (tempo * length);
}

std::vector<Entry> readMusicString(std::string_view text, Settings& settings) {
    Reader reader(text, settings);
    std::vector<Entry> entries = reader.readAll();
    settings = reader.settings();
    return entries;
}

} // namespace music
