// The game's three tunes as the player hears them in a game, taken from the sound the
// music player renders: each note's frequency and length, in order, and which tunes
// hold the game up (foreground) and which sound beside it (background).
#include "game/target_flight.h"
#include "tests/game_fixture.h"
#include "tests/sound_support.h"
#include <cmath>
#include <vector>

namespace {

struct Note {
    const char* name;
    int hertz;
    int units; // before the tone's share of 7/8
};

// Worked out from the strings: L16O2G>C8EC8<AF8>D5C<B8>D<B8GE8>C5<G>C8EC8<AF8>D5C<B8GA8B>C4
// at tempo 120, where length 16 is 50 units, 8 is 100, 5 is 160 and 4 is 200.
const std::vector<Note> openingNotes = {
    {"G2", 392, 50},  {"C3", 523, 100}, {"E3", 659, 50},  {"C3", 523, 100}, {"A2", 440, 50},
    {"F2", 349, 100}, {"D3", 587, 160}, {"C3", 523, 50},  {"B2", 494, 100}, {"D3", 587, 50},
    {"B2", 494, 100}, {"G2", 392, 50},  {"E2", 330, 100}, {"C3", 523, 160}, {"G2", 392, 50},
    {"C3", 523, 100}, {"E3", 659, 50},  {"C3", 523, 100}, {"A2", 440, 50},  {"F2", 349, 100},
    {"D3", 587, 160}, {"C3", 523, 50},  {"B2", 494, 100}, {"G2", 392, 50},  {"A2", 440, 100},
    {"B2", 494, 50},  {"C3", 523, 200},
};
// o0l16gl32gl16el32al8ge
const std::vector<Note> missNotes = {
    {"G0", 98, 50},  {"G0", 98, 25},  {"E0", 82, 50},
    {"A0", 110, 25}, {"G0", 98, 100}, {"E0", 82, 100},
};
// MBO0L32EFGEFDC
const std::vector<Note> hitNotes = {
    {"E0", 82, 25}, {"F0", 87, 25}, {"G0", 98, 25}, {"E0", 82, 25},
    {"F0", 87, 25}, {"D0", 73, 25}, {"C0", 65, 25},
};

// Ticks of a tone: 7/8 of the note's units, each unit 1.5 ticks (whole parts).
std::int64_t toneTicks(int units) {
    const int tone = 7 * units / 8;
    return tone + tone / 2;
}

class TuneRulesTest : public GameTest {};

TEST_F(TuneRulesTest, AGameSoundsItsTunesNoteByNoteInTheirModes) {
    // Three targets: the first escapes, the second is hit, the third escapes.
    prepareGame(3);
    std::vector<host::Nanoseconds> firstFrames;
    host.steer = [&](Platform& p) {
        p.mouse.device = PointerDevice{static_cast<std::uint16_t>(run.score.launched == 1),
                                       static_cast<std::int16_t>(run.target.left + 25),
                                       static_cast<std::int16_t>(run.target.top + 8)};
        if (run.target.left == 1 && static_cast<float>(firstFrames.size()) == run.score.launched) {
            firstFrames.push_back(host.now());
        }
    };
    host.recordSound();
    playGame(run);
    const host::Nanoseconds resultsAt = host.now();
    host.steer = nullptr;
    platform.pacer.busyWait(300'000); // let the last tunes sound out
    ASSERT_EQ(firstFrames.size(), 3u);

    struct Heard {
        const char* tune;
        Note note;
    };
    std::vector<Heard> expected;
    for (const auto& [tune, notes] : {std::pair{"opening", &openingNotes},
                                      {"miss", &missNotes},
                                      {"hit", &hitNotes},
                                      {"miss", &missNotes}}) {
        for (const Note& note : *notes) {
            expected.push_back({tune, note});
        }
    }
    const std::vector<ToneRun> runs = toneRuns(host.sound());
    ASSERT_EQ(runs.size(), expected.size()) << "opening, miss, hit and miss tune notes";
    const double ticksPerSample =
        static_cast<double>(music::timerClock) / music::timerDivisor / music::sampleRate;
    auto endOf = [&](std::size_t run) {
        return (runs[run].start + runs[run].length) * ScriptedHost::second / music::sampleRate;
    };
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const Heard& e = expected[k];
        SCOPED_TRACE(testing::Message() << e.tune << " tune, note " << k << " " << e.note.name);
        const double timerHertz = static_cast<double>(music::timerClock) /
                                  std::floor(static_cast<double>(music::timerClock) / e.note.hertz);
        EXPECT_NEAR(runs[k].hertz, timerHertz, 0.05 + timerHertz * 1e-4) << "frequency";
        // One sample of each run is the step into silence.
        const double ticks = static_cast<double>(runs[k].length - 1) * ticksPerSample;
        EXPECT_NEAR(ticks, static_cast<double>(toneTicks(e.note.units)), 1.0) << "tone length";
    }
    const std::size_t openingEnd = openingNotes.size() - 1;
    const std::size_t firstMissEnd = openingEnd + missNotes.size();
    const std::size_t hitEnd = firstMissEnd + hitNotes.size();
    // Until the first hit the game waits for each tune; from the hit on it goes on.
    EXPECT_GE(firstFrames[0], endOf(openingEnd)) << "the opening tune plays in the foreground";
    EXPECT_GE(firstFrames[1], endOf(firstMissEnd)) << "the first miss tune plays in the foreground";
    EXPECT_LT(firstFrames[2], endOf(hitEnd)) << "the hit tune plays in the background";
    EXPECT_LT(resultsAt, endOf(runs.size() - 1)) << "the later miss tune plays in the background";
}

} // namespace
