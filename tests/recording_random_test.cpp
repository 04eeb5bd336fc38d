// Random bytes never crash a replay, hang it or make it allocate much: they are refused
// with one line, or, when they happen to read as records, replayed to a verdict.
// Well-formed records of random input, out of place wherever the game goes, still end in
// one: the replayer notices the game has left them behind.
#include "platform/recording/recording_writer.h"
#include "tests/heap_in_use.h"
#include "tests/recording_support.h"
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

using Outcome = recording::ReplayVerdict::Outcome;

recording::Header goodHeader() {
    recording::Header header;
    header.programVersion = testProgramVersion;
    header.titleFiles = {{lordFile, true, "\"Old Lord\"\r\n"},
                         {kingFile, true, "\"Old King\"\r\n"}};
    return header;
}

// Replays the bytes as far as they go; says whether they were refused.
bool replayOrRefuse(const std::string& bytes, recording::ReplayVerdict& verdict) {
    try {
        std::istringstream whole(bytes);
        recording::summarizeRecording(whole);
    } catch (const recording::RecordingError& error) {
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
        return true;
    }
    const TemporaryFolder folder;
    GameWorld world;
    world.host.timeLimit = INT64_MAX; // a wait of a year is the replayer's to stop
    std::istringstream in(bytes);
    try {
        recording::Replayer replayer(
            world.platform, in,
            {testProgramVersion, titleFilesHere, [&world] { return world.host.now(); }, {}});
        recording::putTitleFiles(".", replayer.header().titleFiles);
        world.host.replayFrom(replayer);
        EXPECT_EQ(runGame(world.run), 0);
        replayer.finish();
        verdict = replayer.verdict();
        return false;
    } catch (const recording::RecordingError& error) {
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
        return true;
    }
}

std::string randomBytes(std::mt19937& random, std::size_t count) {
    std::string bytes(count, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

TEST(RecordingRandomTest, RandomBytesAreRefusedOrReplayedToAVerdict) {
    std::mt19937 random(20261225);
    const std::string header = recording::headerBytes(goodHeader());
    const long long heapBefore = heapBytesInUse();
    int refused = 0;
    int replayed = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::size_t length = random() % 600;
        std::string bytes;
        switch (i % 3) {
        case 0: // anything at all
            bytes = randomBytes(random, length);
            break;
        case 1: // a recording's magic, then anything
            bytes = std::string(recording::magic) + randomBytes(random, length);
            break;
        default: // a good header, then anything
            bytes = header + randomBytes(random, length);
            break;
        }
        recording::ReplayVerdict verdict;
        if (replayOrRefuse(bytes, verdict)) {
            ++refused;
        } else {
            ++replayed;
            EXPECT_NE(verdict.outcome, Outcome::unfinished) << i;
            EXPECT_FALSE(verdict.line.empty()) << i;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(heapBytesInUse() - heapBefore, 1 << 20) << "the replays left memory behind";
    std::printf("random bytes: %d refused, %d replayed to a verdict\n", refused, replayed);
}

// A recording of random keys, pointer moves and times of day at random looks, well
// formed in every byte.
std::string randomRecording(std::mt19937& random) {
    recording::MemorySink sink;
    recording::RecordingWriter writer(sink, goodHeader());
    recording::Record r;
    const int records = static_cast<int>(random() % 400);
    const std::string keys = "x1 \r\r\r0123456789yYnNdDkK\b\x1b";
    for (int i = 0; i < records; ++i) {
        r.look += random() % 4 == 0 ? random() % 2000 : random() % 3;
        r.at += static_cast<host::Nanoseconds>(random() % 3000) * 1'000'000;
        const unsigned kind = random() % 100;
        if (kind < 60) {
            r.kind = recording::RecordKind::key;
            r.key = Key{static_cast<std::uint8_t>(keys[random() % keys.size()]), 0};
        } else if (kind < 80) {
            r.kind = recording::RecordKind::pointer;
            r.pointer.buttons = static_cast<std::uint16_t>(random() % 2);
            r.pointer.x = static_cast<std::int16_t>(random() % 640);
            r.pointer.y = static_cast<std::int16_t>(random() % 480);
            r.pointer.presses = static_cast<std::uint16_t>(r.pointer.presses + random() % 2);
        } else if (kind < 95) {
            r.kind = recording::RecordKind::localTime;
            r.localTime = {static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                           static_cast<int>(random() % 60), static_cast<int>(random() % 100)};
        } else {
            r.kind = kind < 97 ? recording::RecordKind::quit : recording::RecordKind::check;
            r.screenChanges = random() % 100'000;
        }
        writer.write(r);
    }
    if (random() % 2 == 0) {
        r.kind = recording::RecordKind::end;
        writer.write(r);
    }
    return sink.bytes();
}

TEST(RecordingRandomTest, WellFormedRandomInputEndsInAVerdict) {
    std::mt19937 random(1225);
    int outcomes[4] = {};
    for (int i = 0; i < 300; ++i) {
        recording::ReplayVerdict verdict;
        ASSERT_FALSE(replayOrRefuse(randomRecording(random), verdict)) << i;
        EXPECT_NE(verdict.outcome, Outcome::unfinished) << i;
        EXPECT_FALSE(verdict.line.empty()) << i;
        ++outcomes[static_cast<int>(verdict.outcome)];
    }
    EXPECT_GT(outcomes[static_cast<int>(Outcome::differs)], 0);
    std::printf("random input: %d differed, %d stopped short, %d matched\n",
                outcomes[static_cast<int>(Outcome::differs)],
                outcomes[static_cast<int>(Outcome::endsEarly)],
                outcomes[static_cast<int>(Outcome::matched)]);
}

} // namespace
