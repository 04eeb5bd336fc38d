// A title once announced is never lost: a quit between the announcement and the write
// stores the new name first, and a store that fails is told on standard error while the
// program still ends at once with status 0.
#include "platform/errors.h"
#include "tests/game_fixture.h"
#include "tests/quit_signal_support.h"
#include "tests/stderr_capture.h"
#include <algorithm>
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

// Plays the first game and both challenges to the end: Alice becomes the Lord, Bob the
// King, each star frame ended by a key.
void typeBothCrownings(GameWorld& w) {
    w.host.type("x1 ");
    w.answerQuestions("10", "4", "n", "d", "3", "5");
    w.host.type("k"); // takes the challenge
    w.host.typeLine("Alice");
    w.host.type(" "); // ends the Lord's star frame
    w.host.typeLine("Bob");
}

// Holds the button at the target's centre: every target is hit.
void shootTheTarget(Run& run) {
    PointerDevice& pointer = run.platform.mouse.device;
    pointer.buttons = 1;
    pointer.x = static_cast<std::int16_t>(run.target.left + 25);
    pointer.y = static_cast<std::int16_t>(run.target.top + 8);
}

// How the quit comes, and where standard error goes.
struct QuitDoor {
    int signal = 0;                 // 0: as the close button asks
    bool standardErrorGone = false; // standard error is a pipe nobody reads
};

// Plays the challenge ladder up to the row's moment and quits there through the door;
// then checks what the title files hold and what was told.
void expectCrownQuit(const CrownQuit& row, QuitDoor door = {}) {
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
    typeBothCrownings(w);
    std::optional<NoFileGrows> noFileGrows;
    w.host.steer = [&](Platform&) {
        if (row.quitNow(w.run)) {
            if (row.writeFails && !noFileGrows) {
                noFileGrows.emplace();
            }
            if (door.signal != 0) {
                sendSignal(w.host, door.signal);
            } else {
                w.host.requestQuit();
            }
            return;
        }
        shootTheTarget(w.run);
    };

    std::optional<StderrCapture> standardError;
    if (!door.standardErrorGone) {
        standardError.emplace();
    }
    EXPECT_EQ(runGame(w.run), 0) << row.label;
    noFileGrows.reset();
    if (standardError) {
        EXPECT_EQ(standardError->text(), row.standardError) << row.label;
    }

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

TEST(CrownOnQuit, AQuitAfterTheAnnouncementStoresTheNewHolderFirst) {
    for (const CrownQuit& row : crownQuits) {
        expectCrownQuit(row);
    }
}

// Every signal that would end the program stores the announced holder as a quit does:
// sent in the star frames and in the name entry before them, in turn.
TEST(CrownOnQuit, EverySignalThatWouldEndTheProgramStoresTheNewHolderFirst) {
    std::size_t next = 0;
    for (const EndingSignal& signal : endingSignals()) {
        const CrownQuit& row = crownQuits[next++ % crownQuits.size()];
        const std::string end =
            inChildTakingSignals([&] { expectCrownQuit(row, {.signal = signal.number}); });
        EXPECT_EQ(end, "ended well") << signal.name << " in " << row.label;
    }
}

// A failed store is told on standard error; when nobody reads standard error any more
// (its pipe's reader gone) the telling is dropped and the program still ends with status 0.
TEST(CrownOnQuit, AFailureToldToAGoneReaderIsDropped) {
    const auto failedStore = std::find_if(crownQuits.begin(), crownQuits.end(),
                                          [](const CrownQuit& row) { return row.writeFails; });
    ASSERT_NE(failedStore, crownQuits.end());
    const std::string end = inChildTakingSignals([&] {
        int ends[2] = {-1, -1};
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
        expectCrownQuit(*failedStore, {.standardErrorGone = true});
    });
    EXPECT_EQ(end, "ended well");
}

// The display lost (the X server gone) ends the program at once, without unwinding: a
// title announced by then is stored first, one not yet announced is not.
struct DisplayLoss {
    const char* label;
    std::function<bool(const Run&)> lostNow;
    std::string lordBytes;
    std::string kingBytes;
};

const std::vector<DisplayLoss> displayLosses = {
    {"the Lord's name entry, before the announcement",
     [](const Run& run) { return nameAsked(run, ChallengeLevel::kingChallenge); }, oldLordBytes,
     oldKingBytes},
    {"the Lord's star frame", [](const Run& run) { return bannerShown(run.platform, lordBanner); },
     "\"Alice\"\r\n", oldKingBytes},
    {"the King's challenge, the Lord stored",
     [](const Run& run) {
         return run.challengeLevel == ChallengeLevel::kingChallenge && run.score.launched == 3;
     },
     "\"Alice\"\r\n", oldKingBytes},
    {"the King's star frame", [](const Run& run) { return bannerShown(run.platform, kingBanner); },
     "\"Alice\"\r\n", "\"Bob\"\r\n"},
};

TEST(CrownOnQuit, ALostDisplayStoresAnAnnouncedHolderBeforeTheEnd) {
    for (const DisplayLoss& row : displayLosses) {
        const TemporaryFolder folder;
        writeFile(lordFile, oldLordBytes);
        writeFile(kingFile, oldKingBytes);
        const std::string end = inChildTakingSignals([&] {
            GameWorld w;
            typeBothCrownings(w);
            w.host.steer = [&](Platform&) {
                if (row.lostNow(w.run)) {
                    w.host.loseDisplay();
                }
                shootTheTarget(w.run);
            };
            runGame(w.run);
            ADD_FAILURE() << row.label << ": the display was never lost";
        });
        EXPECT_EQ(end, "ended well") << row.label;
        EXPECT_EQ(readFile(lordFile), row.lordBytes) << row.label;
        EXPECT_EQ(readFile(kingFile), row.kingBytes) << row.label;
    }
}

} // namespace
