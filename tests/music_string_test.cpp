// The music-string reader: the game's three tunes, the commands and their limits, the
// settings that carry over, and the strings that are errors.
#include "game/tunes.h"
#include "platform/errors.h"
#include "platform/sound/music_string.h"
#include "platform/sound/music_timing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using music::Entry;
using music::EntryKind;
using music::readMusicString;
using music::Settings;

// Starts from the default settings and drops the changed ones, so the expected values in the tests
// below rest on the defaults: octave 4, length 4, normal style and 200 units for a quarter note.
std::vector<Entry> readFresh(const std::string& text) {
    Settings settings;
    return readMusicString(text, settings);
}

// Leaves out gaps and rests, so that index i is the i-th note that sounds, whatever lies between
// the notes.
std::vector<Entry> tonesOf(const std::vector<Entry>& entries) {
    std::vector<Entry> tones;
    for (const Entry& e : entries) {
        if (e.kind == EntryKind::tone) {
            tones.push_back(e);
        }
    }
    return tones;
}

// Each entry is turned into ticks by itself before the sum, because the rounding happens per
// entry. In the hit tune 21 and 3 units become 31 and 4 ticks, so seven notes make 245 ticks;
// converting the 168 units in one go at 1.5 ticks each would give 252.
double secondsOf(const std::vector<Entry>& entries) {
    std::int64_t ticks = 0;
    for (const Entry& e : entries) {
        ticks += music::ticksForUnits(e.units);
    }
    return static_cast<double>(ticks) * music::timerDivisor / music::timerClock;
}

// Semitones count from 1 for C to 12 for B. Rounding happens once, after all the halvings: C5 at
// 2093 divided by 32 is 65.4, hence 65 for C0. Rounding up at every octave would pass through
// 1047, 524, 262 and 131 and end at 66.
TEST(MusicFrequencies, FollowTheTopOctaveHalvedWithARemainingHalfRoundedUp) {
    const struct {
        const char* name;
        int semitone;
        int octave;
        int hertz;
    } cases[] = {
        {"B6", 12, 6, 7902}, {"A2", 10, 2, 440},  {"C2", 1, 2, 262},  {"C0", 1, 0, 65},
        {"D0", 3, 0, 73},    {"E0", 5, 0, 82},    {"F0", 6, 0, 87},   {"G0", 8, 0, 98},
        {"A0", 10, 0, 110},  {"C#5", 2, 5, 2218}, {"C5", 1, 5, 2093},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(music::noteFrequency(c.semitone, c.octave), c.hertz) << c.name;
    }
    // The pitch that sounds is slightly off the note's whole number of hertz, so tests of rendered
    // sound must compare with toneFrequency and not with the table above.
    EXPECT_NEAR(music::toneFrequency(440), 440.1, 0.05);
}

// A 32nd note at the default tempo is 800 / 32 = 25 units. Seven eighths and one eighth of it are
// both rounded down, to 21 and 3, so a note and its gap add up to 24 and not to 25.
TEST(MusicHitTune, SevenNotesOf21UnitsWithGapsOf3InOctaveZeroAndBackgroundAfterwards) {
    Settings settings;
    const std::vector<Entry> entries = readMusicString(hitTune, settings);
    const int hertz[] = {82, 87, 98, 82, 87, 73, 65};
    ASSERT_EQ(entries.size(), 14u);
    for (int i = 0; i < 7; ++i) {
        // Tones stand at the even places and their gaps at the odd ones, which holds only because
        // no gap here shrinks to 0 units and is dropped.
        EXPECT_EQ(entries[2 * i], (Entry{EntryKind::tone, hertz[i], 21})) << "note " << i;
        EXPECT_EQ(entries[2 * i + 1], (Entry{EntryKind::gap, 0, 3})) << "gap " << i;
    }
    EXPECT_EQ(settings.mode, music::Mode::background);
    EXPECT_EQ(settings.octave, 0);
    EXPECT_EQ(settings.defaultLength, 32);
    EXPECT_NEAR(secondsOf(entries), 0.4205, 0.001); // 245 ticks
}

TEST(MusicMissTune, InLowerCasePlaysAsItsUpperCaseForm) {
    const std::vector<Entry> lower = readFresh(missTune);
    // Whole entry lists are compared, so the gaps must match as well as the tones.
    EXPECT_EQ(lower, readFresh("O0L16GL32GL16EL32AL8GE"));
    // G, G, E, A, G, E with lengths 16, 32, 16, 32, 8, 8: 50, 25, 50, 25, 100, 100 units.
    const std::vector<Entry> tones = tonesOf(lower);
    const int hertz[] = {98, 98, 82, 110, 98, 82};
    // Seven eighths of the full lengths, rounded down: 50 gives 43, 25 gives 21 and 100 gives 87.
    const int units[] = {43, 21, 43, 21, 87, 87};
    ASSERT_EQ(tones.size(), 6u);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(tones[i].frequency, hertz[i]) << "note " << i;
        EXPECT_EQ(tones[i].units, units[i]) << "note " << i;
    }
    // With their gaps the notes take 73, 35, 73, 35, 148 and 148 ticks.
    EXPECT_NEAR(secondsOf(lower), 0.879, 0.001); // 512 ticks
}

TEST(MusicOpeningTune, Has27NotesIn54EntriesLastingAboutSixSeconds) {
    Settings settings;
    const std::vector<Entry> entries = readMusicString(openingTune, settings);
    EXPECT_EQ(entries.size(), 54u);
    const std::vector<Entry> tones = tonesOf(entries);
    EXPECT_EQ(tones.size(), 27u);
    EXPECT_NEAR(secondsOf(entries), 6.047, 0.001); // 3523 ticks
    // G2 >C8 E C8 <A F8 >D5 C: the D followed by 5 is a fifth note in octave 3.
    const Entry start[] = {{EntryKind::tone, 392, 43},  {EntryKind::tone, 523, 87},
                           {EntryKind::tone, 659, 43},  {EntryKind::tone, 523, 87},
                           {EntryKind::tone, 440, 43},  {EntryKind::tone, 349, 87},
                           {EntryKind::tone, 587, 140}, {EntryKind::tone, 523, 43}};
    for (std::size_t i = 0; i < std::size(start); ++i) {
        EXPECT_EQ(tones[i], start[i]) << "note " << i;
    }
    // > and < move between octaves 2 and 3 only: C2 is 262 Hz, B3 988 Hz.
    for (const Entry& tone : tones) {
        EXPECT_GE(tone.frequency, 262) << "below octave 2";
        EXPECT_LE(tone.frequency, 988) << "above octave 3";
    }
    EXPECT_EQ(settings.octave, 3);
    // The tune leaves the mode as it finds it, which is foreground by default; after a separate
    // "MB" it plays in the background.
    EXPECT_EQ(settings.mode, music::Mode::foreground);
}

// A whole note is 800 units at the default tempo. Tone and gap are each rounded down from the full
// length, so the double-dotted quarter of 350 units yields 306 and 43, one unit short. Legato
// keeps all 350 as tone and adds no gap.
TEST(MusicNoteLengths, DigitsAfterALetterAreItsLengthNotAnOctave) {
    const struct {
        const char* text;
        std::vector<Entry> expected;
    } cases[] = {
        // D5: a fifth of a whole note, 160 units, in the current octave.
        {"O3D5", {{EntryKind::tone, 587, 140}, {EntryKind::gap, 0, 20}}},
        // A length of 0 after a letter is the default length.
        {"O3L8C0", {{EntryKind::tone, 523, 87}, {EntryKind::gap, 0, 12}}},
        // Two dots on a quarter: 200 + 100 + 50 = 350 units, split 7/8 and 1/8.
        {"O3MLC4..", {{EntryKind::tone, 523, 350}}},
        {"O3C4..", {{EntryKind::tone, 523, 306}, {EntryKind::gap, 0, 43}}},
        // Staccato sounds 3/4.
        {"O3MSC", {{EntryKind::tone, 523, 150}, {EntryKind::gap, 0, 50}}},
        // Blanks and tabs inside numbers, lower case, a semicolon after a number.
        {"o3l 1\t6;c", {{EntryKind::tone, 523, 43}, {EntryKind::gap, 0, 6}}},
        {"O3C 1 6 ; .", {{EntryKind::tone, 523, 65}, {EntryKind::gap, 0, 9}}},
        // A gap of 0 units is left out: length 64 at tempo 255 is 5 units, 4 + 0.
        {"O3T255C64", {{EntryKind::tone, 523, 4}}},
        {"O3T255MSC64", {{EntryKind::tone, 523, 3}, {EntryKind::gap, 0, 1}}},
    };
    for (const auto& c : cases) {
        // Comparing the whole list also proves that nothing extra follows, such as a gap of 0
        // units.
        EXPECT_EQ(readFresh(c.text), c.expected) << c.text;
    }
}

// Sharps and flats of neighbouring letters meet on one pitch: C# and D- are both 554 Hz, G+ and A-
// both 831 Hz.
TEST(MusicAccidentals, StayInTheirOctave) {
    const struct {
        const char* text;
        int hertz;
    } cases[] = {
        {"O3C#", 554}, {"O3C+", 554}, {"O3D-", 554}, {"O3A-", 831}, {"O3B-", 932},
        {"O3F#", 740}, {"O3G+", 831}, {"O3E-", 622}, {"O3F", 699},  {"O3B", 988},
    };
    for (const auto& c : cases) {
        const std::vector<Entry> entries = readFresh(c.text);
        // An assertion and not an expectation, because the next line reads the first entry and
        // would run off an empty list.
        ASSERT_FALSE(entries.empty()) << c.text;
        EXPECT_EQ(entries[0].frequency, c.hertz) << c.text;
    }
}

// Octaves run from 0 to 6 and a step beyond either end is ignored. The last case starts from the
// default octave 4 and so ends at 5.
TEST(MusicOctaveCommands, StopAtTheEndsWithoutError) {
    const struct {
        const char* text;
        int octave;
    } cases[] = {
        {"O6>", 6}, {"O0<", 0}, {"O6>>>", 6}, {"O0<<", 0}, {"O2>", 3}, {"O3<", 2}, {">", 5},
    };
    for (const auto& c : cases) {
        Settings settings;
        EXPECT_NO_THROW(readMusicString(c.text, settings)) << c.text;
        EXPECT_EQ(settings.octave, c.octave) << c.text;
    }
}

// A note number is 12 times the octave plus the semitone counted from 1: 34 is 2 x 12 + 10, the A
// of octave 2, and 84 is 6 x 12 + 12, the B of octave 6.
TEST(MusicNoteNumbers, PlayTheirNoteAndKeepTheOctave) {
    Settings settings;
    // None of the three notes lies in octave 5, so a reader that moved the current octave to the
    // note's own would be caught.
    settings.octave = 5;
    const std::vector<Entry> entries = readMusicString("N1N34N84", settings);
    const std::vector<Entry> tones = tonesOf(entries);
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones[0].frequency, 65);   // C0
    EXPECT_EQ(tones[1].frequency, 440);  // A2
    EXPECT_EQ(tones[2].frequency, 7902); // B6
    EXPECT_EQ(settings.octave, 5);
}

// Dots lengthen a rest as they do a note: N0 with one dot is 200 + 100 = 300 units. The style has
// no effect, so even in staccato a rest stays one entry with no gap split off.
TEST(MusicRests, PZeroIsNothingAndNZeroRestsForTheDefaultLength) {
    const struct {
        const char* text;
        std::vector<Entry> expected;
    } cases[] = {
        {"P0", {}},
        {"P0.", {}},
        {"L8N0", {{EntryKind::rest, 0, 100}}},
        {"N0.", {{EntryKind::rest, 0, 300}}},
        {"P4", {{EntryKind::rest, 0, 200}}},
        {"MSP4..", {{EntryKind::rest, 0, 350}}},
        {"P16;", {{EntryKind::rest, 0, 50}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFresh(c.text), c.expected) << c.text;
    }
}

TEST(MusicSettings, CarryOverFromOneStringToTheNext) {
    Settings settings;
    readMusicString("T60L8O1MSMB", settings);
    EXPECT_EQ(settings.tempo, 60);
    EXPECT_EQ(settings.defaultLength, 8);
    EXPECT_EQ(settings.octave, 1);
    EXPECT_EQ(settings.style, music::Style::staccato);
    EXPECT_EQ(settings.mode, music::Mode::background);
    // 96000 / (60 x 8) = 200 units, staccato 150 + 50, octave 1 C at 131 Hz.
    EXPECT_EQ(readMusicString("C", settings),
              (std::vector<Entry>{{EntryKind::tone, 131, 150}, {EntryKind::gap, 0, 50}}));
    // M commands set two independent things: MN changes only the style and MF only the mode, so
    // both are needed to undo MS and MB.
    readMusicString("MNMF", settings);
    EXPECT_EQ(settings.style, music::Style::normal);
    EXPECT_EQ(settings.mode, music::Mode::foreground);
}

// Many cases sit one step outside a limit, such as L65, O7, T256 and N85. Others lack their
// number, or ask for a sharp or flat that the letter doesn't take. C000016 fails on its six digits
// although its value would be a valid length.
TEST(MusicBadStrings, AreErrorsAndChangeNoSetting) {
    const char* cases[] = {
        "L0", "L65", "O7",  "T31",     "T256",    "N85", "B#",  "E+",  "C-",
        "F-", "MX",  "M",   "L100000", "C000016", "L",   "O",   "T",   "N",
        "P",  "P65", "C65", "H",       "X",       ";",   "C.;", "O2Z", "1",
    };
    for (const char* text : cases) {
        Settings settings;
        // Differs from the default of 4, so that falling back to default settings on an error
        // would be noticed too.
        settings.octave = 3;
        EXPECT_THROW(readMusicString(text, settings), PlatformError) << text;
        // "O2Z" is the telling case: its O2 is valid and read before the Z fails, yet the octave
        // must still be 3. Settings may be handed back only once the whole string has been read.
        EXPECT_EQ(settings.octave, 3) << text;
        EXPECT_EQ(settings.defaultLength, 4) << text;
    }
    // Five digits are still a number.
    Settings settings;
    // Leading zeros count towards the limit of five digits but not towards the value, which is 16.
    EXPECT_NO_THROW(readMusicString("L00016C", settings));
    EXPECT_EQ(settings.defaultLength, 16);
}

} // namespace
