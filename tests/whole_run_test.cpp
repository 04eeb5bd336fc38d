// Whole runs from the title screen to the end of the program: one climb of the ladder to
// King, and a thousand games in a row that must not use more memory or stack than one.
#include "tests/game_fixture.h"
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <new>

namespace {
// Bytes the test program holds on the heap, counted by the replaced operator new.
std::atomic<long long> liveHeapBytes{0};
} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    liveHeapBytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    if (block != nullptr) {
        liveHeapBytes -= static_cast<long long>(malloc_usable_size(block));
        std::free(block);
    }
}
void operator delete[](void* block) noexcept {
    operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    operator delete(block);
}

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
    int gamesSeen = 0;
    long long heapAtSecond = 0;
    long long heapAtLast = 0;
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
        if (gamesSeen == 2) {
            heapAtSecond = liveHeapBytes;
        }
        if (gamesSeen == 3) { // after a day game and a night game
            deepestInFirstTwo = deepest;
        }
        if (gamesSeen == games) {
            heapAtLast = liveHeapBytes;
        }
    };
    EXPECT_EQ(runGame(run), 0);
    std::printf("soak: %d games; heap in use %lld bytes at game 2, %lld at game %d; stack "
                "%lld bytes deeper after the first two games\n",
                gamesSeen, heapAtSecond, heapAtLast, games,
                static_cast<long long>(deepestInFirstTwo - deepest));
    EXPECT_EQ(gamesSeen, games);
    EXPECT_LE(heapAtLast, heapAtSecond);
    EXPECT_EQ(deepest, deepestInFirstTwo);
    EXPECT_FALSE(host.scriptLeft());
}

} // namespace
