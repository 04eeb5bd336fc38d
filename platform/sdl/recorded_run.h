// What the program does for --record, --replay and --check around the run: the recording's
// file opened, or the recording read through and its title files put in a folder of the
// replay's own, before anything opens (a failure is one line and status 1); then the
// recorder or the replayer as the host core's session; at the end the end record, or the
// replay's verdict in one line.
#pragma once
#include "platform/recording/recorder.h"
#include "platform/recording/recording_file.h"
#include "platform/recording/replay_folder.h"
#include "platform/recording/replayer.h"
#include "platform/startup/program_start.h"
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class HostCore;
struct Platform;

class RecordedRun {
public:
    // Throws RecordingError.
    RecordedRun(const desktop::ProgramStart& start, std::string programVersion);
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

    bool replaying() const { return replayFile_.has_value(); }
    // Where the game finds its title files: the replay's own folder, or the data folder.
    std::filesystem::path titleFolder(const std::filesystem::path& dataFolder) const;
    // Once the host is open, in the folder of the title files: the recording or the replay
    // starts, as the core's session. Throws RecordingError.
    void begin(Platform& platform, HostCore& core, bool atTheRecordedPace);
    // After the run: closes the recording, or says the replay's verdict. Returns the exit
    // status: the run's, or 1 when the replay differed from its recording.
    int end(int status);

private:
    std::string programVersion_;
    std::optional<recording::NewRecordingFile> recordFile_;
    std::optional<std::filesystem::path> replayFile_;
    std::ifstream replayBytes_;
    std::optional<recording::ReplayFolder> replayFolder_;
    std::optional<recording::Recorder> recorder_;
    std::optional<recording::Replayer> replayer_;
};

// --replay FILE --check: the whole recording with no window and no sound, on a virtual
// clock, as fast as it goes; the verdict in one line. Returns the exit status.
int checkRecording(const desktop::ProgramStart& start, const std::string& programVersion);
