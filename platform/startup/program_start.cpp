// The steps before the window, in order, each failure with its one line on err.
#include "platform/startup/program_start.h"
#include "platform/files/leftovers.h"
#include "platform/startup/pictures_folder.h"
#include <ostream>

namespace desktop {

namespace {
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
        out << usageText();
        return exitDone;
    }
    if (line.action == Action::showVersion) {
        out << versionText(facts.build);
        return exitDone;
    }
    try {
        start.plan = planStart(line, facts.environment, facts.current, facts.titleFiles);
    } catch (const DesktopError& error) {
        err << "vlorp: " << error.what() << "\n";
        if (line.dataDir) {
            err << usageText();
            return exitBadCommandLine;
        }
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
    try {
        prepareDataFolder(folder, shipped, facts.titleFiles);
    } catch (const DesktopError& error) {
        // The game's own missing-files message follows when a title file is lacking.
        err << "vlorp: " << error.what() << "\n";
    }
    removeLeftoversOfEarlierRuns(start.plan, facts.titleFiles);
    if (!start.plan.warning.empty()) {
        err << "vlorp: " << start.plan.warning << "\n";
    }
    start.picturesFolder = picturesFolder(facts.environment, folder.path);
    return std::nullopt;
}

} // namespace desktop
