// Every text of every screen and message, as (text, row, column, colour) read back from
// the text grid at the moment it is shown: the start-up, the questions, the flight's
// hits, the results, the ladder, the ceremonies, and the processor question's silence.
#include "tests/game_fixture.h"
#include "tests/placed_text_support.h"
#include <array>

namespace {

using Table = std::vector<PlacedTextCase>;
using Faults = std::vector<std::string>;

// Appends, so that mismatches found at several moments of a run end up in one list, which the test
// compares with an empty one at the end.
void addFaults(Faults& all, const Faults& more) {
    all.insert(all.end(), more.begin(), more.end());
}

class ScreenTextsTest : public GameTest {};

TEST_F(ScreenTextsTest, TheStartUpScreens) {
    Faults faults;
    // An empty fault list proves nothing if a screen never came up. These flags show that each
    // check was reached, and they also keep it from running twice.
    bool sawQuestion = false;
    bool sawHolders = false;
    // The hook is called while startUp is running, which lets it read screens that are gone again
    // by the time startUp returns.
    host.steer = [&](Platform& p) {
        if (run.errorPhase == ErrorPhase::titleFiles && !sawQuestion) {
            sawQuestion = true;
            addFaults(faults,
                      textScreenMismatches(
                          p.text, {{"title screen", "VLORP Ver. 1.6", 10, 26, 15},
                                   {"title screen", "Press any key to play.", 20, 13, 15},
                                   {"CPU question", "Press 1 if you have a pentium", 21, 1, 15}}));
        }
        if (run.errorPhase == ErrorPhase::colourTest && !sawHolders &&
            p.text.cell(1, 1).character == '*') {
            sawHolders = true; // the star frame's first phase
            addFaults(faults,
                      textScreenMismatches(
                          p.text, {{"title holders", "V L O R P  :  T H E   G A M E", 8, 23, 15},
                                   {"title holders", "The Lord of Vlorp: Old Lord", 10, 26, 15},
                                   {"title holders", "The KING of VLORP: Old King", 12, 26, 14},
                                   {"title holders' star frame", "*    *    *", 1, 1, 4},
                                   {"title holders' star frame", " *    *    *", 22, 1, 4},
                                   {"title holders' star frame", "*", 20, 80, 4},
                                   {"title holders' star frame", "*", 3, 1, 4}}));
        }
    };
    // One key for each stop: x leaves the title, 1 answers the processor question and the space
    // leaves the title holders.
    host.type("x1 ");
    startUp(run);
    EXPECT_TRUE(sawQuestion);
    EXPECT_TRUE(sawHolders);
    EXPECT_EQ(faults, Faults{});
}

TEST_F(ScreenTextsTest, TheProcessorQuestionEchoesNoKey) {
    // Besides the two digits, the list has keys that could disturb the screen without printing a
    // letter: Enter, space and backspace. The last one has no character, only a scan code.
    const Key keys[] = {{'1', 0}, {'2', 0}, {'a', 0}, {'\r', 0}, {' ', 0}, {'\b', 0}, {0, 59}};
    // Each key gets a fresh run with its own two snapshots. The type is written ::Run because
    // plain Run, inside a GoogleTest test, finds a member function of testing::Test.
    for (const Key key : keys) {
        SCOPED_TRACE(testing::Message()
                     << "key " << int(key.character) << "/" << int(key.scanCode));
        ::Run fresh(platform);
        std::vector<TextCell> before;
        std::vector<TextCell> after;
        host.steer = [&](Platform& p) {
            // Before the answer no error phase is set yet, and the cursor waits on row 22, below
            // the question. Only the first such moment is copied.
            if (p.text.row() == 22 && before.empty() && !fresh.errorPhase) {
                before.assign(p.text.cells().begin(), p.text.cells().end()); // asking
            }
            // The title files phase begins once the question is answered, while its screen is
            // still up, so an echoed key would still be there to find.
            if (fresh.errorPhase == ErrorPhase::titleFiles && after.empty()) {
                after.assign(p.text.cells().begin(), p.text.cells().end()); // answered
            }
        };
        host.type("x");
        host.key(key);
        host.type(" ");
        startUp(fresh);
        // Without both snapshots the loop below would have nothing to compare. The equal sizes
        // also rule out an empty `after`.
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Turns the index into a row and column counted from 1: with 80 columns, cell 1600 is
            // row 21, column 1, where the question starts.
            const int row = static_cast<int>(i) / TextScreen::columns + 1;
            const int column = static_cast<int>(i) % TextScreen::columns + 1;
            ASSERT_EQ(before[i].character, after[i].character)
                << "the CPU question's key echoed at row " << row << ", column " << column;
        }
        // Only the character 1 gives the large factor; the other keys, Enter included, give 1.
        EXPECT_EQ(fresh.cpuFactor, key.character == '1' ? 1000 : 1);
    }
}

TEST_F(ScreenTextsTest, TheOptionQuestionsInTheFirstPromptColour) {
    // The x is neither D nor N, so that question is asked a second time and takes the d. This
    // moves the clouds and trees questions down to rows 6 and 7.
    for (const char* answer : {"3", "2", "n", "x", "d", "4", "5"}) {
        host.typeLine(answer);
    }
    askGameOptions(run);
    // The generator is not stirred before the first game's questions: colour 10.
    EXPECT_EQ(textScreenMismatches(
                  platform.text,
                  {{"targets question", "How many Vlorps do you want to destroy ? 3", 1, 1, 10},
                   {"speed question", "Set Speed (The lower the faster) ? 2", 2, 1, 10},
                   {"invisible question", "Occasional Invisible Vlorps ? n", 3, 1, 10},
                   {"day or night question", "Day or Night (D/N) ? x", 4, 1, 10},
                   {"day or night asked again", "Day or Night (D/N) ? d", 5, 1, 10},
                   {"clouds question", "How many clouds ? 4", 6, 1, 10},
                   {"trees question", "How many trees ? 5", 7, 1, 10}}),
              Faults{});
}

TEST_F(ScreenTextsTest, TheStarsQuestionAtNight) {
    // A capital N is accepted at once, so nothing is asked twice and the stars question, which
    // takes the place of the clouds question, stands on row 5.
    answerQuestions("3", "2", "n", "N", "40", "5");
    askGameOptions(run);
    EXPECT_EQ(
        textScreenMismatches(platform.text, {{"stars question", "How many stars ? 40", 5, 1, 10}}),
        Faults{});
}

TEST_F(ScreenTextsTest, TheHitsLineAndTheResultsOfTheFirstGame) {
    prepareGame(3);
    holdPointerAt(25, 8);
    Faults faults;
    bool sawHits = false;
    host.steer = [&](Platform& p) {
        // `launched` is 0 during the first target, so the button is down only for the second of
        // the three. That gives one hit, and the line it leaves can be read during the third
        // target's flight.
        p.mouse.device = PointerDevice{static_cast<std::uint16_t>(run.score.launched == 1),
                                       static_cast<std::int16_t>(run.target.left + 25),
                                       static_cast<std::int16_t>(run.target.top + 8)};
        // Column 1 is where a target starts. It is moved down there, before its first frame is
        // drawn, so that its picture cannot cover the text on row 2.
        if (run.score.launched == 2 && run.target.left == 1) {
            run.target.top = 300; // nothing of the target near the text row
            run.target.bottom = 315;
        }
        // At the second frame's read, the first frame has printed the line.
        if (run.score.launched == 2 && run.target.left == 21 && !sawHits) {
            sawHits = true;
            addFaults(faults,
                      graphicsTextMismatches(p.graphics, {{"hits line", "Hits : 1 ", 2, 1, 15}}));
        }
    };
    playGame(run);
    EXPECT_TRUE(sawHits);
    // One hit in three attempts is 33.3 percent, shown as 33. The results have two blanks before a
    // number, where the line in flight has one.
    addFaults(faults,
              graphicsTextMismatches(platform.graphics,
                                     {{"results: hits", "Hits :  1 ", 1, 1, 15},
                                      {"results: attempts", "Attempts :  3 ", 2, 1, 15},
                                      {"results: percentage", "Percentage :  33 %", 3, 1, 15},
                                      {"results: empty row", "                    ", 4, 1, 15},
                                      {"results: rank", "Ranking: Lieutenant", 5, 1, 15}}));
    EXPECT_EQ(faults, Faults{});
    // The next question is printed where the cursor stands, so it follows the five rows of
    // results.
    EXPECT_EQ(platform.text.row(), 6) << "the results leave the cursor on row 6";
}

TEST_F(ScreenTextsTest, TheHitsLineTakesTheColourInForceForEachKindOfGame) {
    // A first game of one target, a game begun by playing again, its Lord challenge and
    // the King challenge; every target is hit at its first frame.
    prepareGame(1);
    // One entry for each game in the order played, or -1 when no H was found where the line should
    // begin.
    std::vector<int> hitsColours;
    bool recorded = false;
    int promptColour = -1;
    host.steer = [&](Platform& p) {
        // The target has to be moved before the pointer is set below, since the pointer is worked
        // out from the target's new top and would otherwise miss.
        if (run.target.left == 1) {
            run.target.top = 300; // the explosion far from the text rows
            run.target.bottom = 315;
        }
        p.mouse.device = PointerDevice{1, static_cast<std::int16_t>(run.target.left + 25),
                                       static_cast<std::int16_t>(run.target.top + 8)};
        // `launched` is back at -1 between games, which arms the recording for the next one.
        if (run.score.launched == -1) {
            recorded = false;
            // With one game recorded and the next not begun, an H in the corner of the graphics
            // screen is the start of "How many Vlorps", and its colour is the prompt colour.
            if (hitsColours.size() == 1 && promptColour < 0 && p.graphics.shown()) {
                const CellSeen first = seenOnGraphics(p.graphics, 1, 1);
                if (first.character == 'H') {
                    promptColour = first.colour; // the questions of the game played again
                }
            }
        }
        if (run.score.launched == 0 && run.score.hits == 1 && !recorded) {
            recorded = true; // the first ring: the line was printed in this frame
            const CellSeen cell = seenOnGraphics(p.graphics, 2, 1);
            hitsColours.push_back(cell.character == 'H' ? cell.colour : -1);
        }
    };
    // Y starts another game, this time of 10 targets. Hitting all of them leads on to the
    // challenges: k leaves the offer, Alice is entered after the Lord challenge and Bob after the
    // King challenge, each followed by a key for the ceremony.
    host.typeLine("Y");
    answerQuestions("10", "0", "y", "d", "1", "0");
    host.type("k");
    host.typeLine("Alice");
    host.type(" ");
    host.typeLine("Bob");
    host.type(" ");
    runSteps(run, Step::playGame);
    // Still -1 would mean that the questions were never seen. The prompt colour must also differ
    // from 15, or the expected list could not tell the two colours apart.
    ASSERT_GE(promptColour, 1);
    ASSERT_LE(promptColour, 14);
    const std::vector<int> expected = {15, promptColour, promptColour, 15};
    EXPECT_EQ(hitsColours, expected)
        << "hits line: 15 in a run's first game, the prompt colour in a game played again "
           "and in the Lord challenge after it, 15 in the King challenge";
}

TEST_F(ScreenTextsTest, TheLadderAndTheCeremonies) {
    prepareGame(10);
    Faults faults;
    // One flag for each moment, in the order of the checks below: the offer, the name entry, the
    // Lord announcement, the Lord message, the line before the King ceremony and the King
    // announcement.
    std::array<bool, 6> seen{};
    host.steer = [&](Platform& p) {
        p.mouse.device = PointerDevice{1, static_cast<std::int16_t>(run.target.left + 25),
                                       static_cast<std::int16_t>(run.target.top + 8)};
        // After ten targets `launched` stays at 10 until the next game resets it, so 10 marks the
        // time between the last target and the next game.
        const bool afterGame = run.score.launched == 10;
        if (run.challengeLevel == ChallengeLevel::lordChallenge && afterGame && !seen[0]) {
            seen[0] = true;
            addFaults(faults,
                      graphicsTextMismatches(
                          p.graphics,
                          {{"challenge offer", "Are you obsessed or something?", 1, 1, 15},
                           {"challenge offer",
                            "Then again, any idiot can get perfect in EASY mode!", 2, 1, 15},
                           {"challenge offer", "You wanna challange?", 3, 1, 15},
                           {"challenge offer", "Well, you just got one!", 4, 1, 15},
                           {"challenge offer",
                            "Press any key to continue.... if you're not scared!", 5, 1, 15}}));
        }
        // The level has already moved on to the King challenge while the Lord's ceremony is shown,
        // so the level alone does not tell which ceremony is running.
        const bool lordCeremony = run.challengeLevel == ChallengeLevel::kingChallenge && afterGame;
        // Column 30 holds the last letter of "Please enter your name : Alice", so the check waits
        // until the name is complete.
        if (lordCeremony && p.graphics.shown() && !seen[1] &&
            seenOnGraphics(p.graphics, 1, 30).character == 'e') {
            seen[1] = true;
            addFaults(faults, graphicsTextMismatches(
                                  p.graphics,
                                  {{"name entry", "Please enter your name : Alice", 1, 1, 15}}));
        }
        // The ceremony is on the text screen, so the graphics screen must be hidden. The star in
        // the corner shows that the frame is in its first phase, the one the table describes.
        if (lordCeremony && !p.graphics.shown() && p.text.cell(1, 1).character == '*' && !seen[2]) {
            seen[2] = true;
            addFaults(faults,
                      textScreenMismatches(
                          p.text, {{"Lord announcement",
                                    "Alice kicked out Old Lord to become the : ", 2, 2, 7},
                                   {"Lord banner", "L O R D  O F  V L O R P ! ! ! ! !", 10, 17, 15},
                                   {"Lord star frame", "*    *", 1, 1, 15}}));
        }
        // Here `launched` is already reset to -1, which sets this pause apart from the ceremony
        // before it.
        if (run.challengeLevel == ChallengeLevel::kingChallenge && run.score.launched == -1 &&
            p.graphics.shown() && !seen[3]) {
            seen[3] = true; // the pause after the Lord's message
            addFaults(faults,
                      graphicsTextMismatches(
                          p.graphics, {{"Lord message",
                                        "Geez, you annoy me!  Lord of Vlorp, eh!  Lets see you "
                                        "become king!",
                                        1, 1, 15}}));
        }
        // Level and count are the same as in the Lord's ceremony. What differs is demi.hi, which
        // holds Alice, in quotes and with a CR LF, only after she has become Lord.
        const bool kingCeremony = run.challengeLevel == ChallengeLevel::kingChallenge &&
                                  afterGame && readFile("demi.hi") == "\"Alice\"\r\n";
        if (kingCeremony && p.graphics.shown() && !seen[4]) {
            seen[4] = true; // the pause under the King challenge's results
            addFaults(faults,
                      graphicsTextMismatches(
                          p.graphics, {{"before the King ceremony",
                                        "Uhh... do you have anything better to do?", 6, 1, 15}}));
        }
        if (kingCeremony && !p.graphics.shown() && p.text.cell(1, 1).character == '*' && !seen[5]) {
            seen[5] = true;
            addFaults(
                faults,
                textScreenMismatches(
                    p.text,
                    {{"King announcement", "Bob kicked out Old King to become the : ", 2, 2, 7},
                     {"King banner", " K I N G  O F  V L O R P ! ! ! ! !", 10, 21, 14},
                     {"King star frame", "*    *", 1, 1, 14}}));
        }
    };
    // The same keys as for a ladder begun by playing again: one for the offer, then a name and a
    // key for each of the two ceremonies.
    host.type("k");
    host.typeLine("Alice");
    host.type(" ");
    host.typeLine("Bob");
    host.type(" ");
    runSteps(run, Step::playGame);
    // The parentheses are needed because the preprocessor would split the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(seen, (std::array<bool, 6>{true, true, true, true, true, true}));
    // This text is still up when the run ends, so it can be read here instead of in the hook.
    addFaults(faults,
              textScreenMismatches(platform.text, {{"King's last message",
                                                    "King error: You are just too good!  Go do "
                                                    "something else!",
                                                    1, 1, 14}}));
    EXPECT_EQ(faults, Faults{});
}

TEST_F(ScreenTextsTest, ThePlayAgainQuestionUnderTheResults) {
    // One target is too short a game for a challenge, so the results lead to this question. Its n
    // is shown behind it and ends the run.
    prepareGame(1);
    host.typeLine("n");
    runSteps(run, Step::playGame);
    EXPECT_EQ(graphicsTextMismatches(platform.graphics,
                                     {{"play again question", "Play Again (Y/N)? n", 6, 1, 15}}),
              Faults{});
}

} // namespace
