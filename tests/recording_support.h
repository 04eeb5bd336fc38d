// Recording a run on the scripted host into memory and replaying it on a fresh one, each
// in a folder of its own: the replay's folder starts with the recorded title files.
#pragma once
#include "platform/errors.h"
#include "platform/recording/recorder.h"
#include "platform/recording/replayer.h"
#include "platform/recording/title_file_set.h"
#include "tests/game_fixture.h"
#include <functional>
#include <sstream>

inline constexpr const char* testProgramVersion = "test";

inline recording::TitleFileSet titleFilesHere() {
    return recording::readTitleFiles(".", {lordFile, kingFile});
}

// The whole run, as a test plays it once the host is set up.
using Play = std::function<void(GameWorld&)>;
inline void playWholeRun(GameWorld& world) {
    EXPECT_EQ(runGame(world.run), 0);
}

// The steps from the given one on, up to the end or a quit.
inline void playSteps(GameWorld& world, Step first) {
    try {
        runSteps(world.run, first);
    } catch (const QuitRequest&) {
    }
}

// How a run ended: the recording's bytes (when recorded), the verdict (when replayed),
// the title files and the first row of the text screen.
struct RunEnd {
    std::string bytes;
    recording::ReplayVerdict verdict;
    recording::TitleFileSet titleFiles;
    std::string firstTextRow;
};

inline RunEnd endOf(GameWorld& world) {
    return {{}, {}, titleFilesHere(), textRow(world.platform.text, 1)};
}

// Records a run in a folder of its own that holds the game tests' two title files:
// `script` sets up the host's input, `play` plays.
inline RunEnd recordRun(const Play& script, const Play& play = playWholeRun) {
    TemporaryFolder folder;
    writeFile(lordFile, "\"Old Lord\"\r\n");
    writeFile(kingFile, "\"Old King\"\r\n");
    GameWorld world;
    script(world);
    recording::MemorySink sink;
    recording::Recorder recorder(world.platform, sink,
                                 {testProgramVersion, world.host.abilities(), titleFilesHere,
                                  [&world] { return world.host.now(); }});
    world.host.recordInto(recorder);
    play(world);
    recorder.finish();
    EXPECT_FALSE(recorder.failure()) << *recorder.failure();
    RunEnd end = endOf(world);
    end.bytes = sink.bytes();
    return end;
}

// Replays the recording on a fresh scripted host in a fresh folder that starts with the
// recorded title files; `prepare` may change the world first (a planted change of a rule).
inline RunEnd replayRun(const std::string& bytes, const Play& prepare = {},
                        const Play& play = playWholeRun) {
    TemporaryFolder folder;
    std::istringstream in(bytes);
    GameWorld world;
    recording::Replayer replayer(
        world.platform, in,
        {testProgramVersion, titleFilesHere, [&world] { return world.host.now(); }, {}});
    recording::putTitleFiles(".", replayer.header().titleFiles);
    world.host.replayFrom(replayer);
    if (prepare) {
        prepare(world);
    }
    play(world);
    replayer.finish();
    RunEnd end = endOf(world);
    end.verdict = replayer.verdict();
    return end;
}
