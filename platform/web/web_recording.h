// The page's recording of its run, and its replay of a recording the player chose. A run
// of the page is recorded into memory and offered to save when it ends; a replay runs at
// the recorded pace from a folder of its own in memory, and its verdict is the page's
// closing notice.
#pragma once
#include "platform/recording/recorder.h"
#include "platform/recording/replay_folder.h"
#include "platform/recording/replayer.h"
#include <optional>
#include <sstream>
#include <string>

class HostCore;
struct Platform;

class PageRecording {
public:
    // Replays the bytes when there are any; throws RecordingError for a recording that
    // cannot be replayed.
    explicit PageRecording(std::string replayBytes);
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    bool replaying() const { return replayFolder_.has_value(); }
    // Once the host is open, in the title files' folder: the recording or the replay
    // starts, as the core's session.
    void begin(Platform& platform, HostCore& core);
    // After the run: the recording offered to save, or the replay's verdict, which then
    // is the notice; otherwise the notice as given.
    std::string end(const std::string& notice);

private:
    std::istringstream replayBytes_;
    std::optional<recording::ReplayFolder> replayFolder_;
    recording::MemorySink sink_;
    std::optional<recording::Recorder> recorder_;
    std::optional<recording::Replayer> replayer_;
};
