// The settings file's lines: "version 1", then "fullscreen yes|no", "window W H" and
// "mute yes|no", each once; lines starting with "#" are comments.
#include "platform/startup/settings_file.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_replacing.h"
#include "platform/startup/file_failures.h"
#include <charconv>
#include <ostream>
#include <system_error>
#include <vector>

namespace desktop {

namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find(' ', start), line.size());
        result.push_back(line.substr(start, end - start));
        at = end;
    }
    return result;
}

bool readNumber(std::string_view word, int& number) {
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && stop == word.data() + word.size();
}

bool readYesNo(std::string_view word, bool& value) {
    if (word == "yes" || word == "no") {
        value = word == "yes";
        return true;
    }
    return false;
}

[[noreturn]] void damaged(const std::string& why) {
    throw DesktopError("damaged (" + why + ")");
}

} // namespace

std::filesystem::path settingsFile(const Environment& environment) {
    return configHome(environment) / "vlorp" / "settings";
}

std::string formatSettings(const Settings& settings) {
    return "# VLORP's settings, rewritten when they change in the game\n"
           "version " +
           std::to_string(settingsVersion) + "\nfullscreen " +
           (settings.fullscreen ? "yes" : "no") + "\nwindow " +
           std::to_string(settings.windowWidth) + " " + std::to_string(settings.windowHeight) +
           "\nmute " + (settings.mute ? "yes" : "no") + "\n";
}

Settings parseSettings(std::string_view text) {
    if (text.empty() || text.back() != '\n') {
        damaged("its last line is cut short");
    }
    Settings settings;
    bool version = false;
    bool fullscreen = false;
    bool window = false;
    bool mute = false;
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        if (line.find_first_of(std::string_view("\0\r\t", 3)) != std::string_view::npos) {
            damaged(where + " holds a control character");
        }
        const std::vector<std::string_view> word = words(line);
        if (word.empty() || word[0].starts_with('#')) {
            continue;
        }
        int number = 0;
        if (!version) {
            if (word[0] != "version" || word.size() != 2 || !readNumber(word[1], number) ||
                number < 1) {
                damaged("it does not start with its version");
            }
            if (number > settingsVersion) {
                throw DesktopError("written by a newer VLORP (version " + std::to_string(number) +
                                   ")");
            }
            version = true;
        } else if (word[0] == "fullscreen" && word.size() == 2 && !fullscreen &&
                   readYesNo(word[1], settings.fullscreen)) {
            fullscreen = true;
        } else if (word[0] == "mute" && word.size() == 2 && !mute &&
                   readYesNo(word[1], settings.mute)) {
            mute = true;
        } else if (word[0] == "window" && word.size() == 3 && !window &&
                   readNumber(word[1], settings.windowWidth) &&
                   readNumber(word[2], settings.windowHeight)) {
            const bool unset = settings.windowWidth == 0 && settings.windowHeight == 0;
            const auto fits = [](int side) {
                return side >= smallestWindowSide && side <= largestWindowSide;
            };
            if (!unset && !(fits(settings.windowWidth) && fits(settings.windowHeight))) {
                damaged(where + " gives a window size out of range");
            }
            window = true;
        } else {
            damaged(where + " is not understood");
        }
    }
    if (!(version && fullscreen && window && mute)) {
        damaged("a setting is missing");
    }
    return settings;
}

SettingsRead readSettings(const std::filesystem::path& file) {
    try {
        const std::optional<std::string> text = throughFileService(
            [&] { return files::readSmallFile(file.string(), settingsFileLimit); });
        if (!text) {
            return {};
        }
        return SettingsRead{parseSettings(*text), ""};
    } catch (const DesktopError& error) {
        return SettingsRead{Settings{}, "ignoring the settings file " + file.string() + ": " +
                                            error.what() + "; it is rewritten on the next change"};
    }
}

void writeSettings(const std::filesystem::path& file, const Settings& settings) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw DesktopError("cannot make the folder " + file.parent_path().string() + ": " +
                           error.message());
    }
    const std::string text = formatSettings(settings);
    throughFileService([&] { files::replaceFile(file.string(), text); });
}

SettingsKeeper::SettingsKeeper(std::filesystem::path file, const Settings& settings,
                               std::ostream& warnings)
    : file_(std::move(file)), settings_(settings), warnings_(warnings) {}

void SettingsKeeper::change(const Settings& settings, Nanoseconds now) {
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    pending_ = true;
    changedAt_ = now;
}

void SettingsKeeper::writeIfDue(Nanoseconds now) {
    if (pending_ && now - changedAt_ >= restBeforeWriting) {
        write();
    }
}

void SettingsKeeper::writePending() {
    if (pending_) {
        write();
    }
}

void SettingsKeeper::adopt(const Settings& settings) {
    settings_ = settings;
}

void SettingsKeeper::write() {
    pending_ = false;
    if (file_.empty()) {
        return;
    }
    try {
        writeSettings(file_, settings_);
    } catch (const DesktopError& error) {
        if (!warned_) {
            warnings_ << "vlorp: cannot keep the settings: " << error.what() << "\n";
            warned_ = true;
        }
    }
}

} // namespace desktop
