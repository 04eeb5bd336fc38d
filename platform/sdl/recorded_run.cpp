// Recording a run into its file and replaying one from a file, in the window or checked
// with no window.
#include "platform/sdl/recorded_run.h"
#include "game/run_game.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/recording/title_file_set.h"
#include "platform/window/host_core/host_core.h"
#include "platform/window/quit_flag.h"
#include "titles/title_files.h"
#include <cerrno>
#include <cstdio>
#include <cstring>

using recording::RecordingError;

namespace {
// Exit status for a replay whose verdict is that it differs; it takes the place of the run's own
// status.
constexpr int differed = 1;

// Reads the same two title files for the recorder and the replayer, which each call it through a
// lambda, so the folder is read when they ask and not when begin runs.
recording::TitleFileSet titleFilesIn(const std::filesystem::path& folder) {
    return recording::readTitleFiles(folder, {lordFile, kingFile});
}

// Opens the recording to replay; throws RecordingError naming it.
std::ifstream openRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RecordingError("cannot read the recording " + file.string() + ": " +
                             std::strerror(errno));
    }
    return in;
}
} // namespace

// Reads the whole recording once for its summary, whose header supplies the title files for the
// replay's folder. Without a replay file, replayFolder_ stays empty, and the other methods test
// that or replayer_ to tell the cases apart.
RecordedRun::RecordedRun(const desktop::ProgramStart& start, std::string programVersion)
    : programVersion_(std::move(programVersion)), replayFile_(start.replayFile) {
    if (start.recordFile) {
        recordFile_.emplace(*start.recordFile);
    }
    if (replayFile_) {
        replayBytes_ = openRecording(*replayFile_);
        try {
            replayFolder_.emplace(recording::summarizeRecording(replayBytes_).header.titleFiles);
        } catch (const RecordingError& error) {
            // The summary is made from a bare stream that knows no path, so the file's name is
            // added here.
            throw RecordingError(replayFile_->string() + ": " + error.what());
        }
        // Reading to the end can leave the stream failed, and seekg does nothing on a failed
        // stream, so the state is cleared before rewinding. The replayer in begin needs the bytes
        // from the start.
        replayBytes_.clear();
        replayBytes_.seekg(0);
    }
}

std::filesystem::path RecordedRun::titleFolder(const std::filesystem::path& dataFolder) const {
    return replayFolder_ ? replayFolder_->path() : dataFolder;
}

void RecordedRun::begin(Platform& platform, HostCore& core, bool atTheRecordedPace) {
    if (recordFile_) {
        recorder_.emplace(platform, *recordFile_,
                          recording::RecorderStart{programVersion_, core.abilities(),
                                                   [] { return titleFilesIn("."); },
                                                   [] { return host::now(); }});
        // The core gets a pointer into this object, so this object must outlive the core's use of
        // it.
        core.attach(&*recorder_);
    }
    if (replayFolder_) {
        recording::ReplayerStart replay{programVersion_,
                                        [this] { return titleFilesIn(replayFolder_->path()); },
                                        [] { return host::now(); },
                                        {}};
        // Without a paceTo nothing here makes the replay wait for the recorded times;
        // checkRecording runs that way.
        if (atTheRecordedPace) {
            replay.paceTo = [](host::Nanoseconds at) { host::waitUntil(at); };
        }
        replayer_.emplace(platform, replayBytes_, std::move(replay));
        core.attach(&*replayer_);
    }
}

// Finishes the recorder before asking for its failure, and ends the replayer before reading its
// verdict. A failed recording is only reported: a run that returned 0 still gives 0.
int RecordedRun::end(int status) {
    if (recorder_) {
        recorder_->finish();
        if (recorder_->failure()) {
            std::fprintf(stderr, "vlorp: the recording stopped early: %s\n",
                         recorder_->failure()->c_str());
        }
    }
    if (!replayer_) {
        return status;
    }
    replayer_->end(quitFlag::pending());
    const recording::ReplayVerdict& verdict = replayer_->verdict();
    const bool differs = verdict.outcome == recording::ReplayVerdict::Outcome::differs;
    std::fprintf(differs ? stderr : stdout, "vlorp: %s\n", verdict.line.c_str());
    std::fflush(stdout);
    // A run that returned 0 gives 1 when the replay differs; with any other verdict its own status
    // stands.
    return differs ? differed : status;
}

int checkRecording(const desktop::ProgramStart& start, const std::string& programVersion) {
    std::optional<RecordedRun> run;
    try {
        run.emplace(start, programVersion);
    } catch (const RecordingError& error) {
        std::fprintf(stderr, "vlorp: %s\n", error.what());
        return desktop::exitCannotStart;
    }
    std::error_code entered;
    // The game runs from the folder the title files were unpacked into. Failing to enter it ends
    // the check, while the run in the window only warns and goes on.
    std::filesystem::current_path(run->titleFolder(start.plan.dataFolder.path), entered);
    if (entered) {
        std::fprintf(stderr, "vlorp: cannot enter the replay's folder: %s\n",
                     entered.message().c_str());
        return desktop::exitCannotStart;
    }
    Platform platform;
    // Declared after run, so it is destroyed first and its session pointer never outlives the
    // recorder or replayer.
    HostCore core(platform, HostCore::Output::none);
    run->begin(platform, core, false);
    return run->end(runGame(platform));
}
