// The game's entry: the start before any window (command line, title files' folder,
// settings), then the platform services, the SDL host (the window and the audio device)
// around them, and the run. The host closes on every way out.
// Closing the window, Ctrl+C, Ctrl+Q or any signal that would end a program (SIGINT,
// SIGTERM, SIGHUP and the rest) ends the program at once with status 0; without a display
// the program says so in one line and ends with status 1; a bad command line ends it with
// status 2 before anything opens. A run may be recorded, or a recording replayed in the
// window or checked with no window (recorded_run.h).
#include "build_info.h"
#include "game/run_game.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/recorded_run.h"
#include "platform/sdl/sdl_host.h"
#include "platform/startup/program_start.h"
#include "platform/startup/settings_file.h"
#include "titles/title_files.h"
#include <SDL.h>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace {
constexpr int cannotStart = desktop::exitCannotStart;
constexpr int hostFailed = 1;

desktop::ProgramFacts programFacts(int argc, char** argv) {
    desktop::ProgramFacts facts;
    facts.arguments.assign(argv + 1, argv + argc);
    facts.build = buildDescription;
    facts.environment = desktop::processEnvironment();
    std::error_code error;
    facts.current = std::filesystem::current_path(error);
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        facts.shippedCandidates = {
            (program.parent_path() / shippedTitlesFromProgram).lexically_normal(),
            program.parent_path() / shippedTitlesInBuild};
    }
    facts.titleFiles = {lordFile, kingFile};
    return facts;
}
// The run in the window, recorded or replayed when asked, with everything around it
// closed on the way out.
int playInWindow(const desktop::ProgramStart& start, RecordedRun& recorded) {
    const std::filesystem::path titleFolder = recorded.titleFolder(start.plan.dataFolder.path);
    std::error_code entered;
    std::filesystem::current_path(titleFolder, entered);
    if (entered) {
        std::fprintf(stderr, "vlorp: cannot enter the data folder %s: %s\n", titleFolder.c_str(),
                     entered.message().c_str());
    }
    // The keeper holds the file's settings: what the command line asks for counts for
    // this run only.
    desktop::SettingsKeeper settings(start.plan.settingsFile, start.plan.stored, std::cerr);

    Platform platform;
    std::optional<SdlHost> host;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // SDL would turn them into events
    try {
        const desktop::Settings& opening = start.plan.settings;
        host.emplace(platform,
                     HostStart{opening.fullscreen, opening.windowWidth, opening.windowHeight,
                               start.plan.askedScale, opening.mute, &settings, start.picturesFolder,
                               start.picturesFolderShown});
    } catch (const HostStartError& error) {
        std::fprintf(stderr, "vlorp: cannot open a window: %s\n", error.what());
        return cannotStart;
    }
    try {
        recorded.begin(platform, host->core(), true);
        return recorded.end(runGame(platform));
    } catch (const QuitRequest&) {
        return 0;
    } catch (const std::exception& error) {
        // runGame reports the game's failures itself; this is the host's last word, so
        // the window still closes on the way out.
        std::fprintf(stderr, "vlorp: %s\n", error.what());
        return hostFailed;
    }
}

} // namespace

int main(int argc, char** argv) {
    catchQuitSignals(); // first: a word on a standard error nobody reads must not end it
    desktop::ProgramStart start;
    if (const std::optional<int> status =
            desktop::startProgram(programFacts(argc, argv), std::cout, std::cerr, start)) {
        return *status;
    }
    if (start.check) {
        return endOfProgram(checkRecording(start, programVersion));
    }
    std::optional<RecordedRun> recorded;
    try {
        recorded.emplace(start, programVersion);
    } catch (const recording::RecordingError& error) {
        std::fprintf(stderr, "vlorp: %s\n", error.what());
        return endOfProgram(cannotStart);
    }
    return endOfProgram(playInWindow(start, *recorded));
}
