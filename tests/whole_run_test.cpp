// Whole runs from the title screen to the end of the program: one climb of the ladder to
// King, and a thousand games in a row that must not use more memory or stack than one.
#include "tests/game_fixture.h"
#include "tests/heap_in_use.h"
#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

class WholeRunTest : public GameTest {};

TEST_F(WholeRunTest, OnePlayerClimbsFromTheTitleScreenToKing) {
    shootEveryTarget();
    host.type("x"); // title screen
    host.type("1"); // a fast processor
    host.type(" "); // ends the title holders' star frame
    answerQuestions("10", "4", "n", "d", "3", "5");
    host.type("k"); // takes the challenge
    host.typeLine("Alice");
    host.type(" "); // ends the Lord's star frame
    host.typeLine("Bob");
    host.type(" "); // ends the King's star frame
    const std::clock_t cpuStart = std::clock();
    EXPECT_EQ(runGame(run), 0);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("whole climb: %.3f s of CPU, %.1f s on the virtual clock\n", cpuSeconds,
                static_cast<double>(host.now()) / ScriptedHost::second);

    EXPECT_EQ(run.cpuFactor, 1000);
    EXPECT_EQ(run.score.hits, 10);
    EXPECT_EQ(readFile("demi.hi"), "\"Alice\"\r\n");
    EXPECT_EQ(readFile("god.hi"), "\"Bob\"\r\n");
    EXPECT_EQ(run.titleHolders.lordName, "Old Lord"); // the record keeps the start-up names
    EXPECT_FALSE(platform.graphics.shown());
    EXPECT_EQ(textRow(platform.text, 1),
              "King error: You are just too good!  Go do something else!");
    EXPECT_EQ(platform.text.cell(1, 1).foreground, 14);
    EXPECT_FALSE(host.scriptLeft());
}

TEST_F(WholeRunTest, AThousandGamesUseNoMoreMemoryOrStackThanTheFirst) {
    constexpr int games = 1000;
    // Each game's answers are typed while the game before flies, so the script itself
    // never holds more than one game's worth.
    auto typeAnswersOfGame = [this](int game) {
        answerQuestions("1", "0", "y", game % 2 == 0 ? "d" : "n", "2", "2");
    };
    host.type("x1 ");
    typeAnswersOfGame(0);
    // The heap is sampled as each game ends. A bounded queue steps up or down by one of
    // its blocks as its entries move on, so each figure is the peak over a stretch of
    // games: the early one from game 2 on, the late one over the last games.
    constexpr int stretch = 100;
    int gamesSeen = 0;
    long long earlyHeapPeak = 0;
    long long lateHeapPeak = 0;
    std::uintptr_t deepestInFirstTwo = 0;
    std::uintptr_t deepest = UINTPTR_MAX;
    bool counted = false;
    host.steer = [&](Platform&) {
        const int marker = 0;
        deepest = std::min(deepest, reinterpret_cast<std::uintptr_t>(&marker));
        if (run.score.launched != 0) {
            counted = false;
            return;
        }
        if (counted) {
            return;
        }
        counted = true;
        ++gamesSeen;
        host.typeLine(gamesSeen < games ? "y" : "n");
        if (gamesSeen < games) {
            typeAnswersOfGame(gamesSeen);
        }
        if (gamesSeen >= 2 && gamesSeen < 2 + stretch) {
            earlyHeapPeak = std::max(earlyHeapPeak, heapBytesInUse());
        }
        if (gamesSeen == 3) { // after a day game and a night game
            deepestInFirstTwo = deepest;
        }
        if (gamesSeen > games - stretch) {
            lateHeapPeak = std::max(lateHeapPeak, heapBytesInUse());
        }
    };
    EXPECT_EQ(runGame(run), 0);
    std::printf("soak: %d games; heap in use at most %lld bytes in games 2 to %d, %lld in "
                "games %d to %d; stack %lld bytes deeper after the first two games\n",
                gamesSeen, earlyHeapPeak, 1 + stretch, lateHeapPeak, games - stretch + 1, games,
                static_cast<long long>(deepestInFirstTwo - deepest));
    EXPECT_EQ(gamesSeen, games);
    EXPECT_LE(lateHeapPeak, earlyHeapPeak) << "the heap grows from game to game";
    EXPECT_EQ(deepest, deepestInFirstTwo);
    EXPECT_FALSE(host.scriptLeft());
}

} // namespace
