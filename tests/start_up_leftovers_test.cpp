// What writes cut short by a kill left beside the title files and the settings file is
// gone once the program has started, while the temporary file of a game still writing
// (it holds the folder's lock) stays, and that game's write still ends well.
#include "platform/files/file_replacing.h"
#include "platform/startup/program_start.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "titles/title_files.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A game in a process of its own, stopped inside its write once its temporary file is
// made, until resumed.
class StoppedWriter {
public:
    explicit StoppedWriter(
        const std::function<void(const std::function<void(files::WriteStep)>&)>& write) {
        if (::pipe(inside_) != 0 || ::pipe(resume_) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            try {
                write([&](files::WriteStep step) {
                    char byte = 0;
                    if (step == files::WriteStep::temporaryCreated &&
                        (::write(inside_[1], "x", 1) != 1 || ::read(resume_[0], &byte, 1) != 1)) {
                        ::_exit(2);
                    }
                });
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(inside_[1]);
        ::close(resume_[0]);
        char byte = 0;
        stopped_ = ::read(inside_[0], &byte, 1) == 1;
    }
    ~StoppedWriter() {
        if (child_ > 0) {
            resume();
        }
        ::close(inside_[0]);
    }
    StoppedWriter(const StoppedWriter&) = delete;
    StoppedWriter& operator=(const StoppedWriter&) = delete;

    bool stopped() const { return stopped_; }
    // Lets the write go on; whether it then ended well.
    bool resume() {
        const bool resumed = ::write(resume_[1], "x", 1) == 1;
        ::close(resume_[1]);
        int status = 0;
        const bool ended = ::waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return resumed && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int inside_[2] = {-1, -1};
    int resume_[2] = {-1, -1};
    pid_t child_ = -1;
    bool stopped_ = false;
};

// A data folder given on the command line and a settings folder, each with the files of
// the game, what killed writes left, and files of the player's that look alike.
struct StartFolders {
    TemporaryFolder root;
    fs::path data = root.path() / "data";
    fs::path settingsFolder = root.path() / "config" / "vlorp";

    StartFolders() {
        fs::create_directories(data);
        fs::create_directories(settingsFolder);
        putFile(data / lordFile, "\"Old Lord\"\r\n");
        putFile(data / kingFile, "\"Old King\"\r\n");
        putFile(settingsFolder / "settings", "version 1\nfullscreen no\nwindow 0 0\nmute no\n");
        for (const char* leftover :
             {".demi.hi.new", ".god.hi.new", "demi.hi.tmp-4242-0", "god.hi.tmp-17-12"}) {
            putFile(data / leftover, "\"Half");
        }
        putFile(settingsFolder / ".settings.new", "version 1\nfullsc");
        for (const char* own : {"demi.hi.bak", "demi.hi.tmp-notes", ".god.hi.keep"}) {
            putFile(data / own, "mine");
        }
    }

    // Starts the program as a game would be started, to the point where the window opens.
    void startProgram() const {
        desktop::ProgramFacts facts;
        facts.arguments = {"--data-dir", data.string()};
        facts.environment = {(root.path() / "home").string(), "", (root.path() / "config").string(),
                             ""};
        facts.current = root.path();
        facts.titleFiles = {lordFile, kingFile};
        std::ostringstream out;
        std::ostringstream err;
        desktop::ProgramStart start;
        EXPECT_EQ(desktop::startProgram(facts, out, err, start), std::nullopt) << err.str();
        EXPECT_EQ(err.str(), "");
    }
};

const std::set<std::string> playersDataFiles = {lordFile, kingFile, "demi.hi.bak",
                                                "demi.hi.tmp-notes", ".god.hi.keep"};

TEST(StartUpLeftovers, AreGoneOnceTheProgramHasStarted) {
    const StartFolders folders;
    folders.startProgram();
    EXPECT_EQ(folderEntries(folders.data), playersDataFiles);
    EXPECT_EQ(folderEntries(folders.settingsFolder), std::set<std::string>{"settings"});
    EXPECT_EQ(fileBytes(folders.data / lordFile), "\"Old Lord\"\r\n");
}

TEST(StartUpLeftovers, ATemporaryFileAnotherGameIsWritingStays) {
    const StartFolders folders;
    const fs::path lord = folders.data / lordFile;
    const fs::path settings = folders.settingsFolder / "settings";
    const std::string newSettings = "version 1\nfullscreen yes\nwindow 0 0\nmute no\n";
    StoppedWriter lordWriter([&](const auto& afterStep) {
        writeTitleHolderNameStepByStep(lord.string(), "New Lord", afterStep);
    });
    StoppedWriter settingsWriter([&](const auto& afterStep) {
        files::replaceFileStepByStep(settings.string(), newSettings, afterStep);
    });
    ASSERT_TRUE(lordWriter.stopped());
    ASSERT_TRUE(settingsWriter.stopped());
    const std::string written = fileBytes(folders.data / ".demi.hi.new");

    folders.startProgram();
    EXPECT_EQ(fileBytes(folders.data / ".demi.hi.new"), written)
        << "the writing game's temporary file is left as it is";
    EXPECT_TRUE(fs::exists(folders.settingsFolder / ".settings.new"));
    EXPECT_TRUE(fs::exists(folders.data / ".god.hi.new"))
        << "a folder another game is writing in is left for a later start";

    EXPECT_TRUE(lordWriter.resume()) << "the other game's write ends well";
    EXPECT_TRUE(settingsWriter.resume()) << "the other game's write ends well";
    EXPECT_EQ(fileBytes(lord), "\"New Lord\"\r\n");
    EXPECT_EQ(fileBytes(settings), newSettings);
    EXPECT_EQ(folderEntries(folders.settingsFolder), std::set<std::string>{"settings"});
    std::set<std::string> withKingsLeftovers = playersDataFiles;
    withKingsLeftovers.insert({".god.hi.new", "god.hi.tmp-17-12"});
    EXPECT_EQ(folderEntries(folders.data), withKingsLeftovers)
        << "the write of demi.hi removed its own leftovers, and only those";

    folders.startProgram();
    EXPECT_EQ(folderEntries(folders.data), playersDataFiles) << "the next start removes the rest";
}

} // namespace
