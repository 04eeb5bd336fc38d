// The command line: every option in its long, short and "=" forms, what wins when they
// repeat, every bad form with its one line, and the exit status of each way out.
#include "platform/startup/command_line.h"
#include "platform/startup/program_start.h"
#include "platform/startup/shown_text.h"
#include "test_support.h"
#include "title_test_support.h"
#include <cerrno>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using desktop::Action;
using desktop::CommandLine;
using Arguments = std::vector<std::string>;

// What one command line must come to. An empty optional means the option was not given, so three
// outcomes stay apart: mute is true after --mute, false after --sound and empty when neither was
// named.
struct GoodRow {
    const char* name;
    Arguments arguments;
    Action action;
    std::optional<bool> fullscreen;
    std::optional<int> scale;
    std::optional<std::string> dataDir;
    std::optional<bool> mute;
};

TEST(CommandLine, ReadsEveryOptionInEachForm) {
    // Values are judged after the whole line is read, so --scale 11 followed by --scale 5 is
    // accepted with 5. In a bundle each letter is an option until one takes a value: -mws 2 mutes,
    // asks for the window and gives s the next argument, while -s10 has its value joined on. A
    // value may look like an option, as the folder named --mute does. When several actions are
    // asked for, help comes before version and version before resetting, whatever their order.
    const GoodRow rows[] = {
        {"nothing: play with the settings file's choices", {}, Action::play, {}, {}, {}, {}},
        {"--help", {"--help"}, Action::showHelp, {}, {}, {}, {}},
        {"-h", {"-h"}, Action::showHelp, {}, {}, {}, {}},
        {"--version", {"--version"}, Action::showVersion, {}, {}, {}, {}},
        {"-V", {"-V"}, Action::showVersion, {}, {}, {}, {}},
        {"--fullscreen", {"--fullscreen"}, Action::play, true, {}, {}, {}},
        {"-f", {"-f"}, Action::play, true, {}, {}, {}},
        {"--window", {"--window"}, Action::play, false, {}, {}, {}},
        {"-w", {"-w"}, Action::play, false, {}, {}, {}},
        {"the last of --fullscreen and --window wins",
         {"--fullscreen", "--window"},
         Action::play,
         false,
         {},
         {},
         {}},
        {"--scale=2", {"--scale=2"}, Action::play, {}, 2, {}, {}},
        {"--scale 3", {"--scale", "3"}, Action::play, {}, 3, {}, {}},
        {"-s 1, the smallest", {"-s", "1"}, Action::play, {}, 1, {}, {}},
        {"-s10, the largest, joined", {"-s10"}, Action::play, {}, 10, {}, {}},
        {"the last scale wins", {"-s2", "--scale=4"}, Action::play, {}, 4, {}, {}},
        {"--data-dir=DIR", {"--data-dir=/tmp/titles"}, Action::play, {}, {}, "/tmp/titles", {}},
        {"--data-dir DIR", {"--data-dir", "titles"}, Action::play, {}, {}, "titles", {}},
        {"-d DIR", {"-d", "a b"}, Action::play, {}, {}, "a b", {}},
        {"-dDIR", {"-dtitles"}, Action::play, {}, {}, "titles", {}},
        {"a folder named like an option",
         {"--data-dir", "--mute"},
         Action::play,
         {},
         {},
         "--mute",
         {}},
        {"--data-dir=DIR keeps a second =", {"--data-dir=a=b"}, Action::play, {}, {}, "a=b", {}},
        {"--mute", {"--mute"}, Action::play, {}, {}, {}, true},
        {"-m", {"-m"}, Action::play, {}, {}, {}, true},
        {"--sound", {"--sound"}, Action::play, {}, {}, {}, false},
        {"the last of --mute and --sound wins",
         {"--sound", "-m", "--sound"},
         Action::play,
         {},
         {},
         {},
         false},
        {"a good scale after a bad one: the last counts",
         {"--scale", "11", "--scale", "5"},
         Action::play,
         {},
         5,
         {},
         {}},
        {"a folder after an empty one: the last counts",
         {"--data-dir=", "-d", "x"},
         Action::play,
         {},
         {},
         "x",
         {}},
        {"--reset-titles", {"--reset-titles"}, Action::resetTitles, {}, {}, {}, {}},
        {"--reset-titles with --data-dir",
         {"--reset-titles", "--data-dir=x"},
         Action::resetTitles,
         {},
         {},
         "x",
         {}},
        {"short options bundled", {"-fm"}, Action::play, true, {}, {}, true},
        {"a bundle ending in a value", {"-mws", "2"}, Action::play, false, 2, {}, true},
        {"-- ends the options", {"-m", "--"}, Action::play, {}, {}, {}, true},
        {"help wins over everything",
         {"--reset-titles", "-V", "-h"},
         Action::showHelp,
         {},
         {},
         {},
         {}},
        {"version wins over resetting",
         {"-V", "--reset-titles"},
         Action::showVersion,
         {},
         {},
         {},
         {}},
        {"all play options together",
         {"-f", "--scale=5", "-d", "/x", "--mute"},
         Action::play,
         true,
         5,
         "/x",
         true},
    };
    for (const GoodRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = desktop::parseCommandLine(row.arguments);
        // All five fields are compared in each row, so an option that also changes a field it
        // should leave alone is caught too.
        EXPECT_EQ(line.action, row.action);
        EXPECT_EQ(line.fullscreen, row.fullscreen);
        EXPECT_EQ(line.windowScale, row.scale);
        EXPECT_EQ(line.dataDir, row.dataDir);
        EXPECT_EQ(line.mute, row.mute);
    }
}

// The message is a part of what the error must say, so a row can leave out the words around it.
struct BadRow {
    const char* name;
    Arguments arguments;
    std::string message;
};

TEST(CommandLine, RefusesEveryBadFormWithOneLineSayingWhy) {
    // A bad option is refused even after a good --help, so an action does not hide an error behind
    // it. A bad value names the option as it was typed: after --scale=5 -s 11 the complaint is
    // about -s, whose value came last. The argument after -s is taken as its value even with a
    // dash in front, so -2 is an invalid scale and not an unknown option. The eleven digits of
    // 99999999999 do not fit a 32-bit int and must be refused, not wrapped into some other number.
    const BadRow rows[] = {
        {"unknown long option", {"--fly"}, "unknown option '--fly'"},
        {"unknown short option", {"-x"}, "unknown option '-x'"},
        {"unknown letter in a bundle", {"-fx"}, "unknown option '-x'"},
        {"a long option's prefix is not the option", {"--full"}, "unknown option '--full'"},
        {"case matters", {"--Mute"}, "unknown option '--Mute'"},
        {"a single dash is no option", {"-"}, "unexpected argument '-'"},
        {"a word", {"play"}, "unexpected argument 'play'"},
        {"a word after --", {"--", "play"}, "unexpected argument 'play'"},
        {"a value for an option without one", {"--mute=yes"}, "option --mute takes no value"},
        {"an empty value for an option without one", {"--help="}, "option --help takes no value"},
        {"scale without its value", {"--scale"}, "option --scale needs a value"},
        {"-s without its value", {"-s"}, "option -s needs a value"},
        {"scale 0", {"--scale=0"}, "invalid window scale '0' for --scale"},
        {"scale 11", {"--scale=11"}, "invalid window scale '11' for --scale"},
        {"negative scale", {"-s", "-2"}, "invalid window scale '-2' for -s"},
        {"scale with letters", {"--scale=2x"}, "invalid window scale '2x' for --scale"},
        {"scale with a fraction", {"--scale=1.5"}, "invalid window scale '1.5' for --scale"},
        {"scale with a plus", {"--scale=+2"}, "invalid window scale '+2' for --scale"},
        {"scale with a blank", {"--scale= 2"}, "invalid window scale ' 2' for --scale"},
        {"empty scale", {"--scale="}, "invalid window scale '' for --scale"},
        {"scale beyond int", {"--scale=99999999999"}, "invalid window scale '99999999999'"},
        {"data folder without its value", {"--data-dir"}, "option --data-dir needs a value"},
        {"empty data folder", {"--data-dir="}, "option --data-dir needs a folder"},
        {"-d without its value", {"-m", "-d"}, "option -d needs a value"},
        {"a bad option after a good help", {"--help", "--fly"}, "unknown option '--fly'"},
        {"a bad scale after a good one: the last counts",
         {"--scale=5", "-s", "11"},
         "invalid window scale '11' for -s"},
        {"an empty folder after a good one",
         {"-d", "x", "--data-dir="},
         "option --data-dir needs a folder"},
        {"a line end in an option is shown escaped", {"--mute\nx"}, "unknown option '--mute\\nx'"},
        {"a control character in a value", {"-s", "\x1b[2J"}, "invalid window scale '\\x1b[2J'"},
        {"a byte that is no UTF-8", {"caf\xe9"}, "unexpected argument 'caf\\xe9'"},
        {"printable UTF-8 as it is", {"--", "café"}, "unexpected argument 'café'"},
        {"a short option that is a control character", {"-\t"}, "unknown option '-\\t'"},
    };
    for (const BadRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            desktop::parseCommandLine(row.arguments);
            // A line that is accepted by mistake is noted without ending the test, so one run
            // shows all the rows that fail.
            ADD_FAILURE() << "accepted";
        } catch (const desktop::CommandLineError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(row.message), std::string::npos) << what;
            // The row with a line end inside the option needs this check: copied raw into the
            // message it would break the one line in two.
            EXPECT_EQ(what.find('\n'), std::string::npos) << "more than one line: " << what;
        }
    }
}

TEST(CommandLine, UsageNamesEveryOptionEveryQuittingKeyAndTheRules) {
    const std::string usage = desktop::usageText();
    // The comma after each short option matters: a bare -f would also be found inside
    // --fullscreen, and -s inside --scale, so the text could lose the short form without this test
    // noticing.
    for (const char* said : {"--fullscreen",
                             "--window",
                             "--scale=N",
                             "--data-dir=DIR",
                             "--mute",
                             "--sound",
                             "--reset-titles",
                             "--help",
                             "--version",
                             "-f,",
                             "-w,",
                             "-s,",
                             "-d,",
                             "-m,",
                             "-h,",
                             "-V,",
                             "Ctrl+Q",
                             "Ctrl+C",
                             "replace the current Lord and King",
                             "count for this run only",
                             "the last counts"}) {
        EXPECT_NE(usage.find(said), std::string::npos) << said;
    }
    // The build text is put in as given, on a second line of its own.
    EXPECT_EQ(desktop::versionText("abc (Release)"), "VLORP 1.6\nbuild abc (Release)\n");
}

TEST(ShownText, EscapesWhatIsNotPrintableUtf8) {
    struct Row {
        const char* name;
        std::string text;
        std::string shown;
    };
    // Text that is not valid UTF-8 is escaped byte by byte: e2 82 is the euro sign without its
    // last byte and gives two escapes. c0 af is a two-byte spelling of the slash, ed a0 80 would
    // be U+D800 and f4 90 80 80 would be U+110000, none of which UTF-8 allows. c2 85 is well
    // formed but stands for the control U+0085, so it is escaped as well. The NUL row gives its
    // length of 3, because a string made from the bare literal would end before the NUL.
    const Row rows[] = {
        {"plain", "--mute", "--mute"},
        {"line end, tab, return", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"other controls and delete", "\x01\x1b\x7f", "\\x01\\x1b\\x7f"},
        {"a NUL byte", std::string("a\0b", 3), "a\\x00b"},
        {"a backslash, so an escape is never ambiguous", "a\\n", "a\\\\n"},
        {"two, three and four bytes kept", "é€😀", "é€😀"},
        {"a stray continuation byte", "\x80", "\\x80"},
        {"a cut sequence", "\xe2\x82", "\\xe2\\x82"},
        {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a C1 control", "\xc2\x85", "\\xc2\\x85"},
        {"Latin-1 text", "caf\xe9 ok", "caf\\xe9 ok"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(desktop::shownText(row.text), row.shown) << row.name;
    }
}

// Only the beginnings of the two outputs are given, since the usage text or a reason worded
// elsewhere may follow them.
struct EndRow {
    const char* name;
    Arguments arguments;
    int status;
    std::string outStarts; // empty: nothing on standard output
    std::string errStarts; // empty: nothing on standard error
};

TEST(ProgramStart, EndsBeforeTheGameWithTheRightStatusAndWords) {
    TemporaryFolder folder;
    const std::filesystem::path home = folder.path() / "home";
    std::filesystem::create_directories(home);
    // The two failing statuses differ by cause: a folder named on the command line that is
    // missing, or is a file, counts as a bad command line, while a reset that finds no shipped
    // files counts as a start that failed. The names are relative and are looked up from the
    // folder set as current below, so home/file means the file made after this table.
    const EndRow rows[] = {
        {"--help: usage on standard output", {"--help"}, desktop::exitDone, "Usage: vlorp", ""},
        {"--version", {"-V"}, desktop::exitDone, "VLORP 1.6\nbuild test build\n", ""},
        {"unknown option: one line and the usage on standard error",
         {"--fly"},
         desktop::exitBadCommandLine,
         "",
         "vlorp: unknown option '--fly'\nUsage: "},
        {"bad value",
         {"-s", "0"},
         desktop::exitBadCommandLine,
         "",
         "vlorp: invalid window scale '0' for -s"},
        {"a data folder that does not exist",
         {"--data-dir", "no-such-folder"},
         desktop::exitBadCommandLine,
         "",
         "vlorp: --data-dir: no such folder: no-such-folder\n"},
        {"a data folder that is a file",
         {"--data-dir=home/file"},
         desktop::exitBadCommandLine,
         "",
         "vlorp: --data-dir: no such folder"},
        {"resetting without shipped titles",
         {"--reset-titles", "--data-dir=home"},
         desktop::exitCannotStart,
         "",
         "vlorp: cannot put the shipped title holders back: "},
        {"a folder given that does not exist, shown escaped",
         {"--data-dir", "no\nsuch"},
         desktop::exitBadCommandLine,
         "",
         "vlorp: --data-dir: no such folder: no\\nsuch\n"},
    };
    // Without this file the row that names home/file would still pass, but only as one more folder
    // that does not exist.
    putFile(home / "file", "x");

    for (const EndRow& row : rows) {
        SCOPED_TRACE(row.name);
        desktop::ProgramFacts facts;
        facts.arguments = row.arguments;
        facts.build = "test build";
        facts.environment.home = home;
        facts.current = folder.path();
        // No shipped candidates are given here, and that is what makes the reset row fail.
        facts.titleFiles = {"demi.hi", "god.hi"};
        std::ostringstream out;
        std::ostringstream err;
        desktop::ProgramStart start;
        const std::optional<int> status = desktop::startProgram(facts, out, err, start);
        // An empty status means the program would go on into the game. The test has to stop then,
        // as the next line reads the value.
        ASSERT_TRUE(status.has_value()) << "the game would start";
        EXPECT_EQ(*status, row.status);
        EXPECT_TRUE(out.str().starts_with(row.outStarts)) << out.str();
        // Any text starts with an empty string, so the check above says nothing for a row that
        // expects silence. Comparing emptiness both ways catches output on the wrong stream.
        EXPECT_EQ(out.str().empty(), row.outStarts.empty()) << out.str();
        EXPECT_TRUE(err.str().starts_with(row.errStarts)) << err.str();
        EXPECT_EQ(err.str().empty(), row.errStarts.empty()) << err.str();
    }
}

// The start with no command line at all, in a home of the test's making.
struct PlainStart {
    // Held as a member so that the folder lasts as long as the start that uses it and can be
    // filled by a test between construction and run.
    TemporaryFolder folder;
    desktop::ProgramFacts facts;
    std::ostringstream out;
    std::ostringstream err;
    desktop::ProgramStart start;

    explicit PlainStart(const std::string& home) {
        // An empty home has to stay empty. Joined to the folder it would become an absolute path
        // again, and the case of a home that is not set would not be tested.
        facts.environment.home = home.empty() ? home : (folder.path() / home).string();
        facts.current = folder.path();
        facts.titleFiles = {"demi.hi", "god.hi"};
    }
    // The arguments stay empty, so the data folder has to be worked out from the home alone.
    std::optional<int> run() { return desktop::startProgram(facts, out, err, start); }
};

TEST(ProgramStart, ADataFolderThatCannotBeHadEndsTheStartWithOneLineAndTheWayOut) {
    {
        SCOPED_TRACE("a file where a folder of the home should be");
        PlainStart plain("home");
        std::filesystem::create_directories(plain.folder.path() / "home");
        // .local is made as a file, so .local/share/vlorp cannot be created beneath it. The start
        // must stop with the system's reason and name the whole folder it wanted, not just the
        // part that stood in the way.
        putFile(plain.folder.path() / "home/.local", "not a folder");
        EXPECT_EQ(plain.run(), desktop::exitCannotStart) << "before the window opens";
        EXPECT_EQ(plain.err.str(), "vlorp: cannot make the data folder " +
                                       (plain.folder.path() / "home/.local/share/vlorp").string() +
                                       ": Not a directory; give a folder for the title files "
                                       "with --data-dir\n");
        EXPECT_EQ(plain.out.str(), "");
    }
    {
        SCOPED_TRACE("no home named");
        PlainStart plain("");
        EXPECT_EQ(plain.run(), desktop::exitCannotStart);
        // With no home there is no path to try or to show, so the message speaks of HOME and ends
        // with the same way out.
        EXPECT_EQ(plain.err.str(), "vlorp: cannot name the data folder: HOME is not set to an "
                                   "absolute path; give a folder for the title files with "
                                   "--data-dir\n");
    }
}

// An output that refuses every write, as a full device does.
class FullDevice : public std::streambuf {
protected:
    // The stream buffer is given no memory of its own, so each character put singly comes here and
    // longer runs go to xsputn; both must refuse, or part of the text would seem written. errno is
    // set as a failed write sets it, because the message expected below ends with the system's
    // words for ENOSPC.
    int overflow(int) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        // Fewer characters taken than offered makes the stream go bad, which is how the caller can
        // learn of the failure.
        return 0;
    }
};

TEST(ProgramStart, HelpOrVersionThatCannotBeWrittenIsSaidAndEndsWithStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        FullDevice device;
        std::ostream out(&device);
        std::ostringstream err;
        desktop::ProgramFacts facts;
        // No home or current folder is set: help and version end the program before a data folder
        // is needed, so the only thing that can fail here is the writing.
        facts.arguments = {option};
        desktop::ProgramStart start;
        EXPECT_EQ(desktop::startProgram(facts, out, err, start), desktop::exitCannotStart);
        // The option is compared through a std::string, since comparing two character pointers
        // would compare addresses and not the words.
        EXPECT_EQ(err.str(), std::string("vlorp: cannot write the ") +
                                 (option == std::string("--help") ? "help" : "version") +
                                 ": No space left on device\n");
    }
}

} // namespace
