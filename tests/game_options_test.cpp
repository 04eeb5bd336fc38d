// The option questions: the corrections of every answer, the repeated Day/Night question,
// the prompt colour, and the totals that would never end a game.
#include "tests/game_fixture.h"
#include <set>
#include <string>
#include <string_view>

namespace {

// One set of answers and its outcome: the first six members are the lines typed, in the order the
// questions come, and the last six are the option values expected from them.
struct OptionsCase {
    const char* name;
    const char* targets;
    const char* speed;
    const char* invisible;
    const char* dayOrNight;
    // Answers the cloud question by day and the star question at night.
    const char* count;
    const char* trees;
    float targetTotal;
    float speedValue;
    bool invisibleTargets;
    bool night;
    float cloudOrStarCount;
    float treeCount;
};

// An answer of N or n alone turns invisible targets off; no, x and an empty line leave them on.
// Clouds are kept within 1 to 300, so 500 becomes 300 and -4 becomes 1, while stars have the lower
// limit alone and 5000 stands. Trees are cut at 300 but may stay negative, as -2 does.
const OptionsCase optionsCases[] = {
    {"plain day", "12", "3", "N", "D", "250", "20", 12, 3, false, false, 250, 20},
    {"zero total is ten", "0", "4", "n", "d", "300", "0", 10, 4, false, false, 300, 0},
    {"empty total is ten", "", "4", "y", "d", "5", "-2", 10, 4, true, false, 5, -2},
    {"negative speed is zero", "5", "-7", "no", "D", "0", "400", 5, 0, true, false, 1, 300},
    {"clouds capped by day", "5", "2.5", "No", "D", "500", "300", 5, 2.5F, true, false, 300, 300},
    {"negative clouds", "5", "1", "Y", "d", "-4", "1", 5, 1, true, false, 1, 1},
    {"stars unbounded", "5", "1", "", "N", "5000", "2", 5, 1, true, true, 5000, 2},
    {"zero stars", "5", "1", "x", "n", "0", "2", 5, 1, true, true, 1, 2},
};

TEST(GameOptions, EveryAnswerIsCorrectedAsTheQuestionsSay) {
    for (const OptionsCase& c : optionsCases) {
        SCOPED_TRACE(c.name);
        Platform p;
        ScriptedHost host(p);
        ::Run r(p);
        for (const char* answer :
             {c.targets, c.speed, c.invisible, c.dayOrNight, c.count, c.trees}) {
            host.typeLine(answer);
        }
        EXPECT_EQ(askGameOptions(r), Step::startGame);
        EXPECT_EQ(r.options.targetTotal, c.targetTotal);
        EXPECT_EQ(r.options.speed, c.speedValue);
        EXPECT_EQ(r.options.invisibleTargets, c.invisibleTargets);
        EXPECT_EQ(r.options.night, c.night);
        EXPECT_EQ(r.options.cloudOrStarCount, c.cloudOrStarCount);
        EXPECT_EQ(r.options.treeCount, c.treeCount);
        const ColourScheme expected = c.night ? nightColours : dayColours;
        EXPECT_EQ(r.colours.skyColour, expected.skyColour);
        EXPECT_EQ(r.colours.treeColour, expected.treeColour);
        // Leftover script would mean that the questions read fewer lines than the six queued.
        EXPECT_FALSE(host.scriptLeft());
    }
}

class GameOptionsTest : public GameTest {};

TEST_F(GameOptionsTest, OnlyTheDayOrNightQuestionIsAskedAgain) {
    host.typeLine("7");
    host.typeLine("2");
    host.typeLine("N");
    // Whole words are refused although they begin with the right letter; the answer has to be the
    // single letter.
    for (const char* refused : {"day", "x", "", "Night"}) {
        host.typeLine(refused);
    }
    host.typeLine("n");
    host.typeLine("40");
    host.typeLine("3");
    askGameOptions(run);
    EXPECT_EQ(run.options.targetTotal, 7);
    EXPECT_TRUE(run.options.night);
    EXPECT_EQ(run.options.cloudOrStarCount, 40);
    // The questions so far, row by row: each refused answer asks Day or Night again.
    EXPECT_EQ(textRow(platform.text, 1), "How many Vlorps do you want to destroy ? 7");
    EXPECT_EQ(textRow(platform.text, 4), "Day or Night (D/N) ? day");
    // Row 4 holds the first refused answer, day, and rows 5 to 7 the other three, so the accepted
    // n lands on row 8.
    EXPECT_EQ(textRow(platform.text, 8), "Day or Night (D/N) ? n");
    EXPECT_EQ(textRow(platform.text, 9), "How many stars ? 40");
    EXPECT_EQ(textRow(platform.text, 10), "How many trees ? 3");
}

TEST_F(GameOptionsTest, TheQuestionsResetTheScoreAndTheLadder) {
    // Values unlike those checked below, so the test fails if the questions leave them alone.
    run.challengeLevel = ChallengeLevel::kingChallenge;
    run.score.hits = 7;
    run.score.launched = 9;
    answerQuestions("10", "4", "y", "d", "1", "1");
    askGameOptions(run);
    EXPECT_EQ(run.challengeLevel, ChallengeLevel::ordinary);
    EXPECT_EQ(run.errorPhase, ErrorPhase::game);
    // Both counters start at -1, not 0; the flight tests take a negative launched as the time
    // before the first launch.
    EXPECT_EQ(run.score.launched, -1);
    EXPECT_EQ(run.score.attempts, -1);
    EXPECT_EQ(run.score.hits, 0);
}

TEST_F(GameOptionsTest, TheFirstQuestionsOfARunAreInColourTen) {
    answerQuestions("10", "4", "y", "d", "1", "1");
    // No randomize comes first, so 10 is what the start state draws. The next test stirs before
    // its first run and gets b, 11.
    askGameOptions(run);
    EXPECT_EQ(platform.text.foreground(), 10);
    EXPECT_EQ(platform.text.cell(1, 1).foreground, 10);
    EXPECT_EQ(platform.text.cell(1, 1).character, 'H');
}

// The prompt colours of 300 runs of the questions, one after the other from the start
// state, each after stirring with k x 0.37 + 1.0 (k from 0; the stirring keeps the low
// byte of the run before): floor(r x 14) + 1, worked out from the generator's formula
// (see random_source_test.cpp), in hexadecimal digits.
constexpr std::string_view promptColours =
    "bebc57cb1ca61ec26e16daade257c6e3cada543b272b7894884b289d2a1674bb"
    "ed397b81aaed322a53618d8bb9a7522735246b1edde9bcd222b7934119d41b53"
    "89b17a2d3c75816cdc7ac86cac54e5472d15e42a424e845d6c5e82a91c111e78"
    "9ce58d1b97bdd7a9777a64d53641a2eb814bed553ba8e4d4cb9ca567ae42ede5"
    "8be2c2c788a253d57ad3d2798154c7beebb595932e32";

TEST_F(GameOptionsTest, ThePromptColourIsTheNextDrawTimesFourteenPlusOne) {
    ASSERT_EQ(promptColours.size(), 300u);
    std::set<int> seen;
    for (int k = 0; k < 300; ++k) {
        // Each state depends on the round before it, so reordering or skipping rounds would change
        // the expected digits.
        platform.random.randomize(k * 0.37 + 1.0);
        const int expected =
            std::stoi(std::string(1, promptColours[static_cast<std::size_t>(k)]), nullptr, 16);
        answerQuestions("10", "4", "y", "d", "1", "1");
        askGameOptions(run);
        ASSERT_EQ(platform.text.cell(1, 1).foreground, expected)
            << "prompt colour = floor(r x 14) + 1, state " << k;
        seen.insert(expected);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// Past 16777216, which is 2^24, a float can't hold each whole number: adding 1 to it gives
// 16777216 again, so a count kept in floats would stop short of a larger total. Hence 3e7 and 1e38
// come down to it.
TEST(PlayableTargetTotal, EveryTotalEndsAfterAWholeNumberOfTargets) {
    // Totals below 1 become 10, so 0.5 is not rounded up to 1. From 1 on a fraction goes up to the
    // next whole number: 2.5 gives 3 and 9.01 gives 10.
    const struct {
        float total;
        float plays;
    } cases[] = {{1, 1},    {10, 10},    {16777216, 16777216}, {0.5F, 10},       {-3, 10},
                 {2.5F, 3}, {9.01F, 10}, {3e7F, 16777216},     {1e38F, 16777216}};
    for (const auto& c : cases) {
        EXPECT_EQ(playableTargetTotal(c.total), c.plays) << "total " << c.total;
    }
}

} // namespace
