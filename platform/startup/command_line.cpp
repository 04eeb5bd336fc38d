// The option table and the reading of the arguments against it.
#include "platform/startup/command_line.h"
#include "platform/startup/shown_text.h"
#include <charconv>
#include <string_view>

namespace desktop {

namespace {

// Turns the argument list into a CommandLine, with the checks split in two. parseCommandLine looks
// each option up in the table and passes it to apply, which sets switches at once but only stores
// values. After the last argument, applyValues checks the surviving value of each kind and
// requireOneRecording checks the combination, so options can come in any order. A refusal at any
// stage is thrown as a CommandLineError, and no half-filled line is returned.
enum class Option {
    help,
    version,
    fullscreen,
    window,
    scale,
    dataDir,
    mute,
    sound,
    resetTitles,
    record,
    replay,
    check
};

struct OptionName {
    Option option;
    std::string_view longName;
    char shortName; // 0: none
    // When true, the parser must find a value for the option; when false, a long option written
    // with "=" is refused.
    bool takesValue;
};

// The searches return the first match, so long names and letters must stay unique. A new row also
// needs a case in apply to have an effect.
constexpr OptionName options[] = {
    {Option::help, "help", 'h', false},
    {Option::version, "version", 'V', false},
    {Option::fullscreen, "fullscreen", 'f', false},
    {Option::window, "window", 'w', false},
    {Option::scale, "scale", 's', true},
    {Option::dataDir, "data-dir", 'd', true},
    {Option::mute, "mute", 'm', false},
    {Option::sound, "sound", 0, false},
    {Option::resetTitles, "reset-titles", 0, false},
    {Option::record, "record", 0, true},
    {Option::replay, "replay", 0, true},
    {Option::check, "check", 0, false},
};

// Only the whole name matches, so "full" does not find "fullscreen". The result points into the
// constant table and stays valid; null means an unknown option.
const OptionName* findLong(std::string_view name) {
    for (const OptionName& entry : options) {
        if (entry.longName == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Case counts: 'V' is version, while 'v' finds nothing. Without the test for 0, a zero character
// in an argument would match "sound", the first row that has no letter.
const OptionName* findShort(char name) {
    for (const OptionName& entry : options) {
        if (entry.shortName != 0 && entry.shortName == name) {
            return &entry;
        }
    }
    return nullptr;
}

// An option's value as given, checked once the last of its kind is known.
struct GivenValue {
    std::string value;
    std::string given; // the option as written: "--scale", "-s"
};

// The values of the options that take one, the last of each kind.
struct Values {
    std::optional<GivenValue> scale;
    std::optional<GivenValue> dataDir;
    std::optional<GivenValue> recordFile;
    std::optional<GivenValue> replayFile;
};

// An argument as a message shows it, quoted.
std::string quoted(const std::string& argument) {
    return "'" + shownText(argument) + "'";
}

int readScale(const std::string& value, const std::string& given) {
    int scale = 0;
    const char* end = value.data() + value.size();
    // from_chars skips no spaces and accepts no plus sign, and it reports a number too large for
    // an int as an error.
    const auto [stop, error] = std::from_chars(value.data(), end, scale);
    // Comparing stop with end refuses trailing text: "2x" stops after the 2 and "1.5" after the 1.
    // "0", "-3" and "11" are read in full but fail the range.
    if (value.empty() || error != std::errc() || stop != end || scale < smallestWindowScale ||
        scale > largestWindowScale) {
        throw CommandLineError("invalid window scale " + quoted(value) + " for " + given +
                               ": give a whole number from " + std::to_string(smallestWindowScale) +
                               " to " + std::to_string(largestWindowScale));
    }
    return scale;
}

// Which of the asked actions wins: help, then version, then resetting the titles.
int rank(Action action) {
    switch (action) {
    case Action::play:
        return 0;
    case Action::resetTitles:
        return 1;
    case Action::showVersion:
        return 2;
    case Action::showHelp:
        return 3;
    }
    // Only a value outside the enumeration gets here; it ranks with play.
    return 0;
}

// The order of the options does not matter: "--version --help" and "--help --version" both end as
// showHelp. An action of equal or lower rank changes nothing.
void ask(CommandLine& line, Action action) {
    if (rank(action) > rank(line.action)) {
        line.action = action;
    }
}

// Called once for each option, in the order given, so plain assignment makes the last one count:
// "-f -w" leaves fullscreen false, which still differs from the empty state of an option not
// given. value is empty for options that take none.
void apply(CommandLine& line, Values& values, const OptionName& entry, const std::string& value,
           const std::string& given) {
    switch (entry.option) {
    case Option::help:
        ask(line, Action::showHelp);
        break;
    case Option::version:
        ask(line, Action::showVersion);
        break;
    case Option::fullscreen:
        line.fullscreen = true;
        break;
    case Option::window:
        line.fullscreen = false;
        break;
    case Option::scale:
        // Stored without a check, so "--scale=99 --scale=2" is accepted: the second replaces the
        // first before readScale sees either. given is kept beside the value so that a later error
        // can name the form that was typed.
        values.scale = GivenValue{value, given};
        break;
    case Option::dataDir:
        values.dataDir = GivenValue{value, given};
        break;
    case Option::mute:
        line.mute = true;
        break;
    case Option::sound:
        line.mute = false;
        break;
    case Option::resetTitles:
        ask(line, Action::resetTitles);
        break;
    case Option::record:
        values.recordFile = GivenValue{value, given};
        break;
    case Option::replay:
        values.replayFile = GivenValue{value, given};
        break;
    case Option::check:
        line.check = true;
        break;
    }
}

// A run is recorded or replayed, not both; only a replay can be checked.
void requireOneRecording(const CommandLine& line) {
    // Looks at the fields that applyValues fills, so it must run after it.
    if (line.recordFile && line.replayFile) {
        throw CommandLineError("--record and --replay cannot go together");
    }
    if (line.check && !line.replayFile) {
        throw CommandLineError("--check checks a recording: give it with --replay FILE");
    }
}

} // namespace

// Checks the last value of each kind and puts it into the line.
void applyValues(CommandLine& line, const Values& values) {
    // An option that was not given leaves its field in the line empty.
    if (values.scale) {
        line.windowScale = readScale(values.scale->value, values.scale->given);
    }
    if (values.dataDir) {
        // Given but empty is not the same as not given: "--data-dir=" reaches this test and is
        // refused, while leaving the option out passes.
        if (values.dataDir->value.empty()) {
            throw CommandLineError("option " + values.dataDir->given + " needs a folder");
        }
        line.dataDir = values.dataDir->value;
    }
    // The pairs hold pointers, so the loop writes into the line itself and not into copies. The
    // record file is checked before the replay file.
    for (const auto& [given, file] : {std::pair{&values.recordFile, &line.recordFile},
                                      std::pair{&values.replayFile, &line.replayFile}}) {
        if (*given) {
            if ((*given)->value.empty()) {
                throw CommandLineError("option " + (*given)->given + " needs a file");
            }
            *file = (*given)->value;
        }
    }
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    Values values;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // Captures the loop index by reference and moves it on, so the argument taken as a value
        // is not read again as an option. It is taken whatever it looks like: "-d --mute" names a
        // folder called "--mute".
        const auto nextValue = [&](const std::string& given) {
            if (at + 1 >= arguments.size()) {
                throw CommandLineError("option " + given + " needs a value");
            }
            return arguments[++at];
        };
        // Has to come before the test for a leading "--", which would look it up as an option with
        // an empty name. The program takes no plain arguments, so anything after it is an error.
        if (argument == "--") {
            if (at + 1 < arguments.size()) {
                throw CommandLineError("unexpected argument " + quoted(arguments[at + 1]));
            }
            break;
        }
        if (argument.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            // For "--scale=2" equals is 7, and the 5 characters from index 2 give "scale". Without
            // "=" it is npos, and npos - 2 still exceeds the length of the argument, so substr
            // takes all the rest.
            const std::string name = argument.substr(2, equals - 2);
            const std::string given = "--" + name;
            const OptionName* entry = findLong(name);
            if (entry == nullptr) {
                throw CommandLineError("unknown option " + quoted(given));
            }
            if (!entry->takesValue && equals != std::string::npos) {
                throw CommandLineError("option " + shownText(given) + " takes no value");
            }
            // Only the chosen branch is evaluated, so nextValue uses up an argument just when a
            // value is needed and no "=" was written. The split is at the first "=":
            // "--data-dir=a=b" gives "a=b".
            const std::string value = !entry->takesValue            ? std::string()
                                      : equals != std::string::npos ? argument.substr(equals + 1)
                                                                    : nextValue(given);
            apply(line, values, *entry, value, given);
        } else if (argument.size() > 1 && argument[0] == '-') {
            // Short options, bundled or not: "-fm", "-s2", "-s 2".
            for (std::size_t letter = 1; letter < argument.size(); ++letter) {
                // Built for each letter, so a message names the one at fault and not the whole
                // bundle.
                const std::string given = std::string("-") + argument[letter];
                const OptionName* entry = findShort(argument[letter]);
                if (entry == nullptr) {
                    throw CommandLineError("unknown option " + quoted(given));
                }
                // A letter that takes a value ends the bundle: "-fs2" sets full screen and then
                // the scale "2", while "-sf" makes "f" the scale, which readScale refuses. No "="
                // is removed here, so "-s=2" yields "=2" and is refused too.
                if (entry->takesValue) {
                    const std::string value = letter + 1 < argument.size()
                                                  ? argument.substr(letter + 1)
                                                  : nextValue(given);
                    apply(line, values, *entry, value, given);
                    // The rest of the argument was the value; going on would read its characters
                    // as options.
                    break;
                }
                apply(line, values, *entry, std::string(), given);
            }
        } else {
            // An empty argument and a lone "-" also end here.
            throw CommandLineError("unexpected argument " + quoted(argument));
        }
    }
    // Runs once all arguments are read, when the last value of each kind is known.
    applyValues(line, values);
    requireOneRecording(line);
    return line;
}

// The option names and the scale range are written out by hand, so a change to the table or to the
// window scale limits must be repeated here.
std::string usageText() {
    return "Usage: vlorp [OPTION]...\n"
           "Shoot the Vlorps, the coloured boxes that fly across the sky.\n"
           "\n"
           "  -f, --fullscreen      start in full screen\n"
           "  -w, --window          start in a window\n"
           "  -s, --scale=N         open the window at N times 640 x 480 (1 to 10), or\n"
           "                        the largest that fits the screen\n"
           "  -d, --data-dir=DIR    keep the title files demi.hi and god.hi in DIR\n"
           "  -m, --mute            start with the sound off\n"
           "      --sound           start with the sound on\n"
           "      --reset-titles    replace the current Lord and King with the shipped\n"
           "                        title holders, then exit\n"
           "      --record=FILE     record the run into FILE, a file not there yet\n"
           "      --replay=FILE     show the run recorded in FILE at its pace; say whether\n"
           "                        it matched the recording\n"
           "      --check           with --replay: check the recording with no window nor\n"
           "                        sound, as fast as it goes\n"
           "  -h, --help            show this help, then exit\n"
           "  -V, --version         show the version, then exit\n"
           "\n"
           "The options count for this run only: the settings file keeps what you\n"
           "choose in the game. Of an option given more than once, the last counts.\n"
           "\n"
           "Keys: Alt+Enter full screen, Ctrl+M sound on or off, F12 save a picture,\n"
           "Ctrl+Q or Ctrl+C quit.\n"
           "Exit status: 0 when the game ends, 1 when it cannot start or a replay differs\n"
           "from its recording, 2 for a bad command line.\n";
}

std::string versionText(const std::string& build) {
    return "VLORP 1.6\nbuild " + build + "\n";
}

} // namespace desktop
