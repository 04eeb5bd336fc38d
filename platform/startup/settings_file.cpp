// The settings file's lines: "version 1", then "fullscreen yes|no", "window W H" and
// "mute yes|no"; lines starting with "#" are comments. The reading forgives what a hand
// edit brings: other line ends, tabs, a setting left out, a line it does not know.
#include "platform/startup/settings_file.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_replacing.h"
#include "platform/startup/file_failures.h"
#include <charconv>
#include <ostream>
#include <system_error>

namespace desktop {

namespace {

// The carriage return is among the blanks so that the last word of a CR LF line is clean. The
// newline is not needed, as parseSettings has already split the text at it.
constexpr std::string_view blanks = " \t\r\v\f";
// The skipped lines a warning names one by one; the rest are counted.
constexpr std::size_t namedSkippedLines = 3;

// The words are views into the line, valid only as long as the text behind it. Runs of blanks
// count as one: "window\t800  600\r" gives three words, and a line of blanks gives none.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(blanks, at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(blanks, start), line.size());
        result.push_back(line.substr(start, end - start));
        at = end;
    }
    return result;
}

// The whole word must be a number that fits an int: "800x" stops early and "99999999999"
// overflows, and both are refused. After a refusal number may still have been changed, as "800x"
// leaves 800, so callers must not use it.
bool readNumber(std::string_view word, int& number) {
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && stop == word.data() + word.size();
}

// Only the exact lower-case words count; with any other, value keeps what it had.
bool readYesNo(std::string_view word, bool& value) {
    if (word == "yes" || word == "no") {
        value = word == "yes";
        return true;
    }
    return false;
}

// Both sides are read and checked before either is stored, so a bad line leaves the earlier size
// whole.
bool readWindowSize(std::string_view widthWord, std::string_view heightWord, Settings& settings) {
    int width = 0;
    int height = 0;
    if (!readNumber(widthWord, width) || !readNumber(heightWord, height)) {
        return false;
    }
    const auto fits = [](int side) {
        return side >= smallestWindowSide && side <= largestWindowSide;
    };
    // 0 0 is let through as the default size, though 0 is below the smallest side; 0 600 is
    // refused, because zero is allowed only for both sides together.
    if (!(width == 0 && height == 0) && !(fits(width) && fits(height))) {
        return false;
    }
    settings.windowWidth = width;
    settings.windowHeight = height;
    return true;
}

// Reads one line's words into the text; false when the line is not understood.
bool readLine(const std::vector<std::string_view>& word, SettingsText& text) {
    // Indexing word[0] needs at least one word, which parseSettings makes sure of by passing over
    // empty lines.
    Settings& settings = text.settings;
    if (word[0] == "version" && word.size() == 2) {
        int version = 0;
        // A version above settingsVersion is accepted here, so that readSettings can see it and
        // leave the file alone.
        if (!readNumber(word[1], version) || version < 1) {
            return false;
        }
        text.version = version;
        return true;
    }
    if (word[0] == "fullscreen" && word.size() == 2) {
        return readYesNo(word[1], settings.fullscreen);
    }
    if (word[0] == "mute" && word.size() == 2) {
        return readYesNo(word[1], settings.mute);
    }
    if (word[0] == "window" && word.size() == 3) {
        return readWindowSize(word[1], word[2], settings);
    }
    return false;
}

// "line 5", "lines 5 and 7", "lines 1, 2, 3 and 4 more".
std::string lineNumbers(const std::vector<int>& lines) {
    // Expects at least one line number; readSettings calls it only when some line was skipped.
    if (lines.size() == 1) {
        return "line " + std::to_string(lines[0]);
    }
    std::string named = "lines ";
    const std::size_t shown = std::min(lines.size(), namedSkippedLines);
    for (std::size_t at = 0; at < shown; ++at) {
        if (at > 0) {
            named += at + 1 == shown && shown == lines.size() ? " and " : ", ";
        }
        named += std::to_string(lines[at]);
    }
    if (lines.size() > shown) {
        named += " and " + std::to_string(lines.size() - shown) + " more";
    }
    return named;
}

} // namespace

std::filesystem::path settingsFile(const Environment& environment) {
    return configHome(environment) / "vlorp" / "settings";
}

// Must stay readable by readLine, word for word. The text is built from the settings alone, so a
// rewrite drops a player's own comments and any lines that were not understood.
std::string formatSettings(const Settings& settings) {
    return "# VLORP's settings, rewritten when they change in the game\n"
           "version " +
           std::to_string(settingsVersion) + "\nfullscreen " +
           (settings.fullscreen ? "yes" : "no") + "\nwindow " +
           std::to_string(settings.windowWidth) + " " + std::to_string(settings.windowHeight) +
           "\nmute " + (settings.mute ? "yes" : "no") + "\n";
}

SettingsText parseSettings(std::string_view text) {
    SettingsText read;
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Comments and blank lines are counted too, so that the numbers in a warning match those
        // in a text editor.
        ++lineNumber;
        const std::vector<std::string_view> word = words(line);
        if (word.empty() || word[0].starts_with('#')) {
            continue;
        }
        if (!readLine(word, read)) {
            read.skipped.push_back(lineNumber);
        }
    }
    return read;
}

// Each way the reading can fail ends in usable settings, with a warning where the player should
// know.
SettingsRead readSettings(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = throughFileService(
            [&] { return files::readSmallFile(file.string(), settingsFileLimit); });
    } catch (const DesktopError& error) {
        return SettingsRead{Settings{}, "ignoring the settings file " + file.string() + ": " +
                                            error.what() + "; it is rewritten on the next change"};
    }
    // A missing file is normal, as before the first change, and gives the defaults without a
    // warning.
    if (!text) {
        return {};
    }
    const SettingsText read = parseSettings(*text);
    // Checked before the skipped lines, since a newer version may well have lines unknown here;
    // the settings that were understood are dropped too, and leaveAlone is set.
    if (read.version > settingsVersion) {
        return SettingsRead{Settings{},
                            "the settings file " + file.string() +
                                " was written by a newer VLORP (version " +
                                std::to_string(read.version) +
                                "): it is left as it is, and this run's settings are not kept",
                            true};
    }
    // The lines that were understood still count; only the others fall back to their defaults.
    if (!read.skipped.empty()) {
        return SettingsRead{read.settings, "in the settings file " + file.string() + ", " +
                                               lineNumbers(read.skipped) +
                                               (read.skipped.size() == 1 ? " is" : " are") +
                                               " not understood and skipped"};
    }
    return SettingsRead{read.settings, ""};
}

void writeSettings(const std::filesystem::path& file, const Settings& settings) {
    std::error_code error;
    // A folder that already exists is no error. A failure is turned into DesktopError, the one
    // kind that SettingsKeeper::write catches.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        throw DesktopError("cannot make the folder " + file.parent_path().string() + ": " +
                           error.message());
    }
    const std::string text = formatSettings(settings);
    throughFileService([&] { files::replaceFile(file.string(), text); });
}

// The settings given count as already kept, so nothing is written until one changes. The warnings
// stream is held by reference and must outlive the keeper.
SettingsKeeper::SettingsKeeper(std::filesystem::path file, const Settings& settings,
                               std::ostream& warnings)
    : file_(std::move(file)), settings_(settings), warnings_(warnings) {}

// Each real change restarts the rest: after changes at 0 and 0.3 s the write is due at 0.8 s. The
// comparison is with the latest settings, not the file, so changing a setting and back still
// leaves a write pending.
void SettingsKeeper::change(const Settings& settings, Nanoseconds now) {
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    pending_ = true;
    changedAt_ = now;
}

// now must come from the same clock as the times given to change, as only their difference is
// used.
void SettingsKeeper::writeIfDue(Nanoseconds now) {
    if (pending_ && now - changedAt_ >= restBeforeWriting) {
        write();
    }
}

// Does not wait for the rest to pass, so a change made just before the end of the run is written
// too.
void SettingsKeeper::writePending() {
    if (pending_) {
        write();
    }
}

void SettingsKeeper::write() {
    // Cleared before the try, so a failed write is not repeated until another change comes;
    // otherwise writeDueAt would stay in the past and each writeIfDue would try again.
    pending_ = false;
    if (file_.empty()) {
        return;
    }
    try {
        writeSettings(file_, settings_);
    } catch (const DesktopError& error) {
        // Only the message is held back after the first failure; later changes are still tried.
        if (!warned_) {
            warnings_ << "vlorp: cannot keep the settings: " << error.what() << "\n";
            warned_ = true;
        }
    }
}

} // namespace desktop
