// The challenge ladder through the real game flow: which results provoke a challenge,
// the Lord and King ceremonies and the play-again question.
#include "tests/game_fixture.h"

namespace {

// playFrom and the steering set up by shootInGames meet in games_: playFrom keeps the index of the
// running game there, and the steering reads it to pick that game's hit quota. A test therefore
// calls shootInGames first and then runs the game through playFrom.
class ChallengeLadderTest : public GameTest {
protected:
    // Hits the first `perGame[n]` targets of game n and lets the rest escape.
    void shootInGames(std::vector<int> perGame) {
        host.steer = [this, perGame](Platform& p) {
            const std::size_t game = static_cast<std::size_t>(games_);
            // With {10, 9, 0} the second game shoots until nine hits are scored and then lets go
            // of the button; a game past the end of the list is not shot at.
            const bool shoot = game < perGame.size() && run.score.hits < perGame[game];
            p.mouse.device = PointerDevice{static_cast<std::uint16_t>(shoot ? 1 : 0),
                                           static_cast<std::int16_t>(run.target.left + 25),
                                           static_cast<std::int16_t>(run.target.top + 8)};
        };
    }

    // Runs a game from its start and counts the games as they begin.
    void playFrom(Step step) {
        Step next = step;
        while (next != Step::finished) {
            if (next == Step::playGame) {
                ++gamesStarted;
            }
            // The first playGame gives index 0. Before it the index is -1, which the steering's
            // cast turns into a huge number, so nothing is shot; the steps after a game keep that
            // game's index until the next begins.
            games_ = gamesStarted - 1;
            next = runStep(run, next);
        }
    }

    int gamesStarted = 0;

private:
    int games_ = 0;
};

TEST_F(ChallengeLadderTest, OnlyATopResultOfTenTargetsOrMoreProvokesAChallenge) {
    // The last two rows put the border between 10 of 11, about 91 percent, and 19 of 20, 95
    // percent. Nine of nine shows that a perfect result is not enough under ten targets.
    const struct {
        float targets;
        int hits;
        bool challenge;
    } cases[] = {{9, 9, false}, {10, 9, false}, {10, 10, true}, {20, 19, true}, {11, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hits << " of " << c.targets);
        prepareGame(c.targets);
        run.challengeLevel = ChallengeLevel::ordinary;
        // The rows share one fixture: a count left from the row before would move the index off
        // the first quota, and no target would be hit.
        gamesStarted = 0;
        shootInGames({c.hits, 0});
        if (c.challenge) {
            host.type("k");     // any key takes the challenge
            host.typeLine("n"); // the failed challenge: no more
        } else {
            host.typeLine("n");
        }
        playFrom(Step::playGame);
        EXPECT_EQ(gamesStarted, c.challenge ? 2 : 1);
        EXPECT_EQ(run.challengeLevel,
                  c.challenge ? ChallengeLevel::lordChallenge : ChallengeLevel::ordinary);
        EXPECT_EQ(graphicsTextRow(platform.graphics, 6), "Play Again (Y/N)? n");
        EXPECT_FALSE(host.scriptLeft());
    }
}

TEST_F(ChallengeLadderTest, TheChallengeOfferWaitsForAKeyThenPlaysTenTargetsAtSpeedFour) {
    prepareGame(10, 0.5F);
    shootInGames({10, 0});
    std::vector<std::string> offer;
    host.type("k");
    host.typeLine("n");
    // Read the offer while the game waits for the key.
    auto shooter = host.steer;
    // The shooter was copied out first, as this assignment replaces the function it came from.
    // Reading stops once the offer is filled, so the challenge game's own screen is not taken for
    // it.
    host.steer = [&, shooter](Platform& p) {
        if (run.challengeLevel == ChallengeLevel::lordChallenge && offer.empty()) {
            for (int row = 1; row <= 5; ++row) {
                offer.push_back(graphicsTextRow(p.graphics, row));
            }
        }
        shooter(p);
    };
    playFrom(Step::playGame);
    const std::vector<std::string> expected = {
        "Are you obsessed or something?",
        "Then again, any idiot can get perfect in EASY mode!",
        "You wanna challange?",
        "Well, you just got one!",
        "Press any key to continue.... if you're not scared!",
    };
    EXPECT_EQ(offer, expected);
    EXPECT_EQ(gamesStarted, 2);
    EXPECT_EQ(run.options.targetTotal, 10);
    EXPECT_EQ(run.options.speed, 4);
    EXPECT_EQ(run.score.launched, 10);
}

TEST_F(ChallengeLadderTest, AKeyTypedDuringTheGameEndsTheChallengeWaitAtOnce) {
    prepareGame(10);
    shootInGames({10, 0});
    // No other key is typed for the offer. This one is still waiting when the offer comes, and it
    // takes the challenge.
    host.keyAt(2 * ScriptedHost::second, Key{'z', 0}); // typed while targets fly
    host.typeLine("n");
    playFrom(Step::playGame);
    EXPECT_EQ(gamesStarted, 2);
    EXPECT_FALSE(host.scriptLeft());
}

TEST_F(ChallengeLadderTest, AFailedLordChallengeAndYesGoBackToTheQuestions) {
    prepareGame(10);
    shootInGames({10, 9, 0});
    host.type("k");
    host.typeLine("Y");
    answerQuestions("1", "0", "y", "n", "5", "0");
    host.typeLine("n");
    playFrom(Step::playGame);
    EXPECT_EQ(gamesStarted, 3);
    EXPECT_EQ(run.challengeLevel, ChallengeLevel::ordinary);
    EXPECT_EQ(run.options.targetTotal, 1);
    EXPECT_TRUE(run.options.night);
    EXPECT_TRUE(platform.graphics.shown()); // the questions came on the graphics screen
    EXPECT_FALSE(host.scriptLeft());
}

TEST_F(ChallengeLadderTest, AFailedKingChallengeKeepsTheNewLord) {
    prepareGame(10);
    shootInGames({10, 10, 9});
    host.type("k");
    host.typeLine("Alice");
    host.type("k"); // ends the star frame
    host.typeLine("n");
    playFrom(Step::playGame);
    EXPECT_EQ(gamesStarted, 3);
    // The title won in the second game is already stored, so the missed tenth target of the third
    // game costs only the King's title.
    EXPECT_EQ(readFile("demi.hi"), "\"Alice\"\r\n");
    EXPECT_EQ(readFile("god.hi"), "\"Old King\"\r\n");
    EXPECT_EQ(run.challengeLevel, ChallengeLevel::kingChallenge);
    EXPECT_FALSE(host.scriptLeft());
}

TEST_F(ChallengeLadderTest, PlayAgainAcceptsOnlyYOrLowerCaseY) {
    const struct {
        const char* answer;
        bool again;
    } cases[] = {{"Y", true}, {"  y  ", true}, {"yes", false}, {"n", false}, {"", false}};
    for (const auto& c : cases) {
        prepareGame(1);
        run.challengeLevel = ChallengeLevel::ordinary;
        host.steer = nullptr;
        host.typeLine(c.answer);
        // The two steps are called directly, without playFrom, to see which step the answer leads
        // to. Blanks around the letter are dropped, but "yes" is not cut to its first letter and
        // counts as a no.
        playGame(run);
        const Step next = runChallengeLadder(run);
        EXPECT_EQ(next, c.again ? Step::askGameOptions : Step::exitGame) << '"' << c.answer << '"';
    }
}

} // namespace
