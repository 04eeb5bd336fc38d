// The command line over the settings file, and the folders of the run.
#include "platform/startup/start_plan.h"
#include "platform/screen/graphics_screen.h"

namespace desktop {

Settings settingsForStart(const Settings& fromFile, const CommandLine& line) {
    Settings settings = fromFile;
    // Must come before the fullscreen option, which may turn full screen back on. A scale of 2
    // asks for 1280 x 960 in a window, whatever the file says.
    if (line.windowScale) {
        settings.windowWidth = GraphicsScreen::width * *line.windowScale;
        settings.windowHeight = GraphicsScreen::height * *line.windowScale;
        settings.fullscreen = false;
    }
    if (line.fullscreen) {
        settings.fullscreen = *line.fullscreen;
    }
    if (line.mute) {
        settings.mute = *line.mute;
    }
    return settings;
}

StartPlan planStart(const CommandLine& line, const Environment& environment,
                    const std::filesystem::path& current, const TitleFileNames& titleFiles) {
    StartPlan plan;
    // Stays outside the try, so a DesktopError about the folder reaches the caller instead of
    // becoming a warning.
    plan.dataFolder = chooseDataFolder(line.dataDir, current, environment, titleFiles);
    plan.askedScale = line.windowScale.value_or(0);
    try {
        plan.settingsFile = settingsFile(environment);
        SettingsRead read = readSettings(plan.settingsFile);
        if (read.leaveAlone) {
            // With the path emptied nothing is saved in this run, yet the settings just read still
            // apply below.
            plan.settingsFile.clear();
        }
        // Kept without the command line's options, so they can be told apart from what the file
        // holds. If reading throws, this keeps its defaults.
        plan.stored = read.settings;
        plan.settings = settingsForStart(read.settings, line);
        plan.warning = read.warning;
    } catch (const DesktopError& error) {
        // Without a settings folder the settings simply do not stick.
        plan.settings = settingsForStart(Settings{}, line);
        plan.warning = std::string("the settings are not kept: ") + error.what();
    }
    return plan;
}

} // namespace desktop
