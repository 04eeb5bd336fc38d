// The size of recordings and the speed of checking them on the virtual clock: a climb to
// King, and ten minutes of games one after another with the pointer moving in every frame,
// the most a recording of ten minutes holds. Prints each recording's size; with
// VLORP_BENCH_RECORDINGS=FOLDER it also writes them there (bench/recording_check.sh times
// the program's --check on them).
#include "game/run_game.h"
#include "game/run_state.h"
#include "platform/platform.h"
#include "platform/recording/recorder.h"
#include "platform/recording/replayer.h"
#include "platform/recording/title_file_set.h"
#include "platform/scripted/scripted_host.h"
#include "titles/title_files.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

constexpr host::Nanoseconds tenMinutes = 600 * ScriptedHost::second;

// A folder of its own, the current one while the benchmark runs, with the title files.
class BenchFolder {
public:
    BenchFolder() : previous_(std::filesystem::current_path()) {
        char name[] = "/tmp/vlorp-bench-XXXXXX";
        path_ = ::mkdtemp(name);
        std::filesystem::current_path(path_);
        std::ofstream(lordFile, std::ios::binary) << "\"Old Lord\"\r\n";
        std::ofstream(kingFile, std::ios::binary) << "\"Old King\"\r\n";
    }
    ~BenchFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

recording::TitleFileSet titleFilesHere() {
    return recording::readTitleFiles(".", {lordFile, kingFile});
}

void answerQuestions(ScriptedHost& host) {
    for (const char* answer : {"10", "4", "n", "d", "3", "5"}) {
        host.typeLine(answer);
    }
}

// Every target shot from its first frame: a Lord and a King crowned.
void climbToKing(ScriptedHost& host, Run& run) {
    host.steer = [&run](Platform& p) {
        p.mouse.device.buttons = 1;
        p.mouse.device.x = static_cast<std::int16_t>(run.target.left + 25);
        p.mouse.device.y = static_cast<std::int16_t>(run.target.top + 8);
    };
    host.type("x1 ");
    answerQuestions(host);
    host.type("k");
    host.typeLine("Alice");
    host.type(" ");
    host.typeLine("Bob");
    host.type(" ");
}

// Game after game for ten minutes of the virtual clock, the pointer trailing each target
// and a little off it, so that it moves in every frame and hits now and then.
void tenMinutesOfGames(ScriptedHost& host, Run& run) {
    host.type("x1 ");
    answerQuestions(host);
    host.steer = [&host, &run](Platform& p) {
        const int launched = static_cast<int>(run.score.launched);
        p.mouse.device.buttons = launched % 3 == 0 ? 1 : 0;
        p.mouse.device.x = static_cast<std::int16_t>(run.target.left + 10 + launched % 7);
        p.mouse.device.y = static_cast<std::int16_t>(run.target.top + 4);
        if (!host.scriptLeft() && p.graphics.shown() && run.score.launched == 9) {
            // The answer to "play again", and the next game's, typed during the last flight.
            host.typeLine(host.now() < tenMinutes ? "y" : "n");
            if (host.now() < tenMinutes) {
                answerQuestions(host);
            }
        }
    };
}

using Script = void (*)(ScriptedHost&, Run&);

std::string recordOnce(Script script) {
    Platform platform;
    ScriptedHost host(platform);
    Run run(platform);
    script(host, run);
    recording::MemorySink sink;
    recording::Recorder recorder(
        platform, sink,
        {"bench", host.abilities(), titleFilesHere, [&host] { return host.now(); }});
    host.recordInto(recorder);
    runGame(run);
    recorder.finish();
    std::printf("recorded %lld s of play in %zu bytes\n",
                static_cast<long long>(host.now() / ScriptedHost::second), sink.bytes().size());
    return sink.bytes();
}

// Each script's recording, made once.
const std::string& record(Script script, const char* name) {
    static std::map<Script, std::string> made;
    auto [at, isNew] = made.try_emplace(script);
    if (isNew) {
        at->second = recordOnce(script);
        if (const char* folder = std::getenv("VLORP_BENCH_RECORDINGS")) {
            std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << at->second;
        }
    }
    return at->second;
}

void checkRecording(benchmark::State& state, Script script, const char* name) {
    const BenchFolder folder;
    const std::string& bytes = record(script, name);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(lordFile); // the replay puts the recorded ones
        std::filesystem::remove(kingFile);
        std::istringstream in(bytes);
        Platform platform;
        ScriptedHost host(platform);
        Run run(platform);
        state.ResumeTiming();
        recording::Replayer replayer(platform, in,
                                     {"bench", titleFilesHere, [&host] { return host.now(); }, {}});
        recording::putTitleFiles(".", replayer.header().titleFiles);
        host.replayFrom(replayer);
        runGame(run);
        replayer.finish();
        if (replayer.verdict().outcome != recording::ReplayVerdict::Outcome::matched) {
            state.SkipWithError(replayer.verdict().line.c_str());
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void checkClimbToKing(benchmark::State& state) {
    checkRecording(state, climbToKing, "climb_to_king.run");
}
BENCHMARK(checkClimbToKing)->Unit(benchmark::kMillisecond);

void checkTenMinutesOfGames(benchmark::State& state) {
    checkRecording(state, tenMinutesOfGames, "ten_minutes.run");
}
BENCHMARK(checkTenMinutesOfGames)->Unit(benchmark::kMillisecond);

} // namespace
