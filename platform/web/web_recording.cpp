// The page's recording in memory and its replay from a folder in memory.
#include "platform/web/web_recording.h"
#include "platform/host.h"
#include "platform/recording/title_file_set.h"
#include "platform/web/web_page.h"
#include "platform/window/host_core/host_core.h"
#include "platform/window/quit_flag.h"
#include "titles/title_files.h"
#include <cctype>
#include <filesystem>

namespace {
// The page's own version, as recordings name the program.
constexpr const char* pageVersion = "1.6 (the page)";

recording::TitleFileSet titleFilesIn(const std::filesystem::path& folder) {
    return recording::readTitleFiles(folder, {lordFile, kingFile});
}
} // namespace

// Non-empty bytes are read twice: here for the header's title files, later by the replayer that
// begin creates. An exception here leaves through the constructor, before main opens the host.
PageRecording::PageRecording(std::string replayBytes) : replayBytes_(std::move(replayBytes)) {
    if (replayBytes_.str().empty()) {
        return;
    }
    replayFolder_.emplace(recording::summarizeRecording(replayBytes_).header.titleFiles);
    // Reading may have left the stream at its end with its fail flag set, and seekg does not move
    // a failed stream, so the flags are cleared first.
    replayBytes_.clear();
    replayBytes_.seekg(0);
    // Relative file names now resolve in the replay's folder; main opens the title storage only
    // when not replaying.
    std::filesystem::current_path(replayFolder_->path());
}

void PageRecording::begin(Platform& platform, HostCore& core) {
    if (replayFolder_) {
        // The title-files callback holds this, so the object must stay in place while the replayer
        // can call it.
        replayer_.emplace(platform, replayBytes_,
                          recording::ReplayerStart{
                              pageVersion, [this] { return titleFilesIn(replayFolder_->path()); },
                              [] { return host::now(); },
                              [](host::Nanoseconds at) { host::waitUntil(at); }});
        core.attach(&*replayer_);
        return;
    }
    recorder_.emplace(platform, sink_,
                      recording::RecorderStart{pageVersion, core.abilities(),
                                               [] { return titleFilesIn("."); },
                                               [] { return host::now(); }});
    core.attach(&*recorder_);
}

std::string PageRecording::end(const std::string& notice) {
    if (recorder_) {
        // The recorder finishes before the sink's bytes are taken, so that the offer holds what
        // finishing adds.
        recorder_->finish();
        page::offerRecording(sink_.bytes());
        return notice;
    }
    if (!replayer_) {
        return notice;
    }
    replayer_->end(quitFlag::pending());
    // The verdict's line as a sentence of its own.
    std::string sentence = replayer_->verdict().line;
    // toupper is undefined for a negative char, hence the cast to unsigned char first.
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".";
}
