// The steps before the window, in order, each failure with its one line on err.
#include "platform/startup/program_start.h"
#include "platform/files/leftovers.h"
#include "platform/startup/pictures_folder.h"
#include <cerrno>
#include <cstring>
#include <ostream>

namespace desktop {

namespace {
// What ends the line about a data folder that cannot be had.
constexpr const char* wayOut = "; give a folder for the title files with --data-dir\n";

// Writes the answer of --help or --version; a write that fails (a full device, a closed
// output) is said on err and ends with status 1, as GNU programs do.
int writeAnswer(const std::string& answer, const char* what, std::ostream& out, std::ostream& err) {
    errno = 0;
    out << answer << std::flush;
    if (out) {
        return exitDone;
    }
    const int error = errno;
    err << "vlorp: cannot write " << what << ": "
        << (error != 0 ? std::strerror(error) : "the output failed") << "\n";
    return exitCannotStart;
}

// What writes of earlier runs cut short by a kill left beside the title files and the
// settings file; what another running game is writing now stays.
void removeLeftoversOfEarlierRuns(const StartPlan& plan, const TitleFileNames& titleFiles) {
    for (const std::string& name : titleFiles) {
        files::removeLeftoversOf((plan.dataFolder.path / name).string());
    }
    if (!plan.settingsFile.empty()) {
        files::removeLeftoversOf(plan.settingsFile.string());
    }
}
} // namespace

std::optional<int> startProgram(const ProgramFacts& facts, std::ostream& out, std::ostream& err,
                                ProgramStart& start) {
    CommandLine line;
    try {
        line = parseCommandLine(facts.arguments);
    } catch (const CommandLineError& error) {
        err << "vlorp: " << error.what() << "\n" << usageText();
        return exitBadCommandLine;
    }
    if (line.action == Action::showHelp) {
        return writeAnswer(usageText(), "the help", out, err);
    }
    if (line.action == Action::showVersion) {
        return writeAnswer(versionText(facts.build), "the version", out, err);
    }
    try {
        start.plan = planStart(line, facts.environment, facts.current, facts.titleFiles);
    } catch (const DesktopError& error) {
        if (line.dataDir) {
            err << "vlorp: " << error.what() << "\n" << usageText();
            return exitBadCommandLine;
        }
        err << "vlorp: " << error.what() << wayOut;
        return exitCannotStart;
    }
    const DataFolder& folder = start.plan.dataFolder;
    const std::optional<std::filesystem::path> shipped =
        findShippedFolder(facts.shippedCandidates, facts.titleFiles);
    if (line.action == Action::resetTitles) {
        try {
            resetTitleFiles(folder, shipped, facts.titleFiles);
        } catch (const DesktopError& error) {
            err << "vlorp: cannot put the shipped title holders back: " << error.what() << "\n";
            return exitCannotStart;
        }
        out << "vlorp: the shipped title holders are back in " << folder.path.string() << "\n";
        return exitDone;
    }
    if (line.recordFile) {
        start.recordFile = facts.current / *line.recordFile;
    }
    if (line.replayFile) {
        start.replayFile = facts.current / *line.replayFile;
        start.check = line.check;
    } else {
        try {
            prepareDataFolder(folder, shipped, facts.titleFiles);
        } catch (const DataFolderError& error) {
            err << "vlorp: " << error.what() << wayOut;
            return exitCannotStart;
        } catch (const DesktopError& error) {
            // The game's own missing-files message follows when a title file is lacking.
            err << "vlorp: " << error.what() << "\n";
        }
        removeLeftoversOfEarlierRuns(start.plan, facts.titleFiles);
    }
    if (!start.plan.warning.empty()) {
        err << "vlorp: " << start.plan.warning << "\n";
    }
    start.picturesFolder = picturesFolder(facts.environment, folder.path);
    start.picturesFolderShown = shownFolder(start.picturesFolder, facts.environment.home);
    return std::nullopt;
}

} // namespace desktop
