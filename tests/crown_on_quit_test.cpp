// A title once announced is never lost: a quit between the announcement and the write
// stores the new name first, and a store that fails is told on standard error while the
// program still ends at once with status 0.
#include "platform/errors.h"
#include "tests/game_fixture.h"
#include "tests/stderr_capture.h"
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

const std::string oldLordBytes = "\"Old Lord\"\r\n";
const std::string oldKingBytes = "\"Old King\"\r\n";
constexpr std::string_view lordBanner = "L O R D  O F  V L O R P ! ! ! ! !";
constexpr std::string_view kingBanner = " K I N G  O F  V L O R P ! ! ! ! !";
const std::string gameFailure =
    "Stupid error: Something has occured that's not supposed to happen. \n";

// While it lives, no regular file can grow: every write of a title file fails, while
// reading goes on and pipes (standard error here) are not touched.
class NoFileGrows {
public:
    NoFileGrows() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrows() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    NoFileGrows(const NoFileGrows&) = delete;
    NoFileGrows& operator=(const NoFileGrows&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

bool bannerShown(const Platform& p, std::string_view banner) {
    return !p.graphics.shown() && textRow(p.text, 10).find(banner) != std::string::npos;
}

bool nameAsked(const Run& run, float level) {
    const Platform& p = run.platform;
    return run.challengeLevel == level && p.graphics.shown() && p.text.inputMark() &&
           graphicsTextRow(p.graphics, 1).rfind("Please enter your name", 0) == 0;
}

struct CrownQuit {
    const char* label;
    // Whether this is the moment to quit.
    std::function<bool(const Run&)> quitNow;
    bool atPrompt; // unwinding takes the prompt's input mark away
    bool writeFails;
    std::string lordBytes; // demi.hi after the run
    std::string kingBytes; // god.hi after the run
    std::string standardError;
    bool storageFails = false; // the host's storage cannot keep the written file
};

const std::vector<CrownQuit> crownQuits = {
    {"the Lord's name entry, before the announcement",
     [](const Run& run) { return nameAsked(run, ChallengeLevel::kingChallenge); }, true, false,
     oldLordBytes, oldKingBytes, ""},
    {"the Lord's star frame", [](const Run& run) { return bannerShown(run.platform, lordBanner); },
     false, false, "\"Alice\"\r\n", oldKingBytes, ""},
    {"the King's star frame", [](const Run& run) { return bannerShown(run.platform, kingBanner); },
     false, false, "\"Alice\"\r\n", "\"Bob\"\r\n", ""},
    {"the Lord's star frame, and demi.hi cannot be written",
     [](const Run& run) { return bannerShown(run.platform, lordBanner); }, false, true,
     oldLordBytes, oldKingBytes, gameFailure},
    {"the Lord's star frame, and the storage cannot keep demi.hi",
     [](const Run& run) { return bannerShown(run.platform, lordBanner); }, false, false,
     "\"Alice\"\r\n", oldKingBytes, gameFailure, true},
};

TEST(CrownOnQuit, AQuitAfterTheAnnouncementStoresTheNewHolderFirst) {
    for (const CrownQuit& row : crownQuits) {
        const TemporaryFolder folder;
        writeFile(lordFile, oldLordBytes);
        writeFile(kingFile, oldKingBytes);
        GameWorld w;
        int madeDurable = 0;
        w.host.makeTitleFilesDurable = [&] {
            ++madeDurable;
            if (row.storageFails) {
                throw PlatformError("the storage is full");
            }
        };
        w.host.type("x1 ");
        w.answerQuestions("10", "4", "n", "d", "3", "5");
        w.host.type("k"); // takes the challenge
        w.host.typeLine("Alice");
        w.host.type(" "); // ends the Lord's star frame
        w.host.typeLine("Bob");
        std::optional<NoFileGrows> noFileGrows;
        w.host.steer = [&](Platform& p) {
            if (row.quitNow(w.run)) {
                if (row.writeFails && !noFileGrows) {
                    noFileGrows.emplace();
                }
                w.host.requestQuit();
                return;
            }
            p.mouse.device.buttons = 1; // shoots every target
            p.mouse.device.x = static_cast<std::int16_t>(w.run.target.left + 25);
            p.mouse.device.y = static_cast<std::int16_t>(w.run.target.top + 8);
        };

        StderrCapture standardError;
        EXPECT_EQ(runGame(w.run), 0) << row.label;
        noFileGrows.reset();
        EXPECT_EQ(standardError.text(), row.standardError) << row.label;

        EXPECT_EQ(readFile(lordFile), row.lordBytes) << row.label;
        EXPECT_EQ(readFile(kingFile), row.kingBytes) << row.label;
        const int written = (row.lordBytes != oldLordBytes) + (row.kingBytes != oldKingBytes);
        EXPECT_EQ(madeDurable, row.writeFails ? 0 : written)
            << row.label << ": each written title file is made to last";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  2)
            << row.label << ": only the two title files are in the folder";
        const auto& notice = w.host.quitNotice();
        ASSERT_TRUE(notice.has_value()) << row.label;
        EXPECT_EQ(w.host.now(), notice->at) << row.label << ": the program did not end at once";
        EXPECT_EQ(w.platform.graphics.generation(), notice->graphicsGeneration)
            << row.label << ": the graphics screen changed after the quit";
        EXPECT_EQ(w.platform.text.generation(), notice->textGeneration + (row.atPrompt ? 1 : 0))
            << row.label << ": the text screen changed after the quit";
        EXPECT_FALSE(w.platform.music.sounding()) << row.label;
    }
}

} // namespace
