// What a music string plays: the reader that turns the text into tone-queue entries
// (tones, the gaps after them, rests) and the player settings that the strings change.
// Pure code; the player queues the entries and the audio path sounds them.
#pragma once
#include <string_view>
#include <vector>

namespace music {

enum class Style { normal, legato, staccato };
enum class Mode { foreground, background };

// One set for the whole run; only the commands of the strings change it.
struct Settings {
    int octave = 4;        // 0 to 6
    int defaultLength = 4; // 1 to 64
    int tempo = 120;       // 32 to 255 quarter notes per minute
    Style style = Style::normal;
    Mode mode = Mode::foreground;
};

// A tone, the silent gap after a note, or a rest; durations in units.
enum class EntryKind { tone, gap, rest };

struct Entry {
    EntryKind kind = EntryKind::rest;
    int frequency = 0; // Hz, tones only
    int units = 0;

    bool operator==(const Entry&) const = default;
};

// Reads a whole string and returns its entries in order, with the settings as the
// string leaves them. A bad string throws PlatformError before anything changes.
std::vector<Entry> readMusicString(std::string_view text, Settings& settings);

// The frequency in Hz of a semitone (1 C to 12 B) in an octave (0 to 6).
int noteFrequency(int semitone, int octave);

// Units of a note or rest of this length (1 to 64) at this tempo, before dots.
int unitsForLength(int length, int tempo);

} // namespace music
