// The results screen: the single-precision percentage, the rank bands and the lines.
#include "tests/game_fixture.h"

namespace {

// Checks the end-of-game figures through two routes. The fixture tests put hits, attempts and
// launches into the run, call showResults, and read back the stored percentage and rank, or the
// text and cursor left on the screen. The last test bypasses the screen and feeds whole
// percentages straight to the rank function. The graphics mode has to be on before showResults
// draws.
class ResultsTest : public GameTest {};

// The percentage is cut down to a whole number, not rounded, and single precision shows: 53 of 100
// comes out just under 53 and gives 52, while 21 of 100 still gives 21. Computing in double could
// change such rows.
TEST_F(ResultsTest, PercentageAndRankForEachBand) {
    const struct {
        float hits;
        float attempts;
        float percentage;
        const char* rank;
    } cases[] = {
        {10, 10, 100, "Your either cheating or using the mouse of god"},
        {9, 10, 90, "**** General"},
        {1, 10, 10, "Loser Shooter"},
        {0, 10, 0, "Loser Shooter"},
        {11, 100, 11, "Army Reject"},
        {19, 20, 95, "Your either cheating or using the mouse of god"},
        {10, 11, 90, "**** General"},
        {2, 3, 66, "Captain"},
        {1, 3, 33, "Lieutenant"},
        {53, 100, 52, "Slick Clicker"},
        {59, 100, 58, "Slick Clicker"},
        {21, 100, 21, "Army Grunt"},
        {41, 100, 41, "Lieutenant-Commander"},
        {71, 100, 71, "* General"},
        {3, 10, 30, "Army Grunt"},
        {7, 10, 70, "Captain"},
    };
    platform.display.enterGraphicsMode();
    for (const auto& c : cases) {
        run.score.hits = c.hits;
        run.score.attempts = c.attempts;
        run.score.launched = c.attempts;
        showResults(run);
        EXPECT_EQ(run.percentage, c.percentage) << c.hits << " of " << c.attempts;
        EXPECT_EQ(run.rankTitle, c.rank) << c.hits << " of " << c.attempts;
    }
}

TEST_F(ResultsTest, TheFourLinesStandOnAClearedScreenAndTheCursorWaitsOnRowSix) {
    prepareGame(10);
    // Colour 9 reaches the far corner, so the pixel check at (639, 479) below fails if the
    // clearing stops short.
    platform.graphics.fillBox(0, 0, 639, 479, 9); // whatever the last flight left
    run.score.hits = 7;
    run.score.attempts = 8;
    run.score.launched = 8;
    showResults(run);
    EXPECT_EQ(graphicsTextRow(platform.graphics, 1), "Hits :  7");
    EXPECT_EQ(graphicsTextRow(platform.graphics, 2), "Attempts :  8");
    // 7 of 8 is exactly 87.5, cut to 87, which lies in the band from 81 to 90.
    EXPECT_EQ(graphicsTextRow(platform.graphics, 3), "Percentage :  87 %");
    EXPECT_EQ(graphicsTextRow(platform.graphics, 4), "");
    EXPECT_EQ(graphicsTextRow(platform.graphics, 5), "Ranking: **** General");
    EXPECT_EQ(platform.graphics.pixel(639, 479), 0);
    EXPECT_EQ(platform.text.row(), 6);
    EXPECT_EQ(platform.text.column(), 1);
    EXPECT_EQ(platform.text.foreground(), 15); // the colour in force after the switch
}

TEST(RankTitle, EveryWholePercentageFallsInItsBand) {
    for (int p = 0; p <= 100; ++p) {
        // The lowest band holds eleven values, 0 to 10, and the others ten: 11 and 20 give 1, 21
        // gives 2, 100 gives 9.
        const int band = p <= 10 ? 0 : (p - 1) / 10;
        const char* titles[] = {"Loser Shooter",
                                "Army Reject",
                                "Army Grunt",
                                "Lieutenant",
                                "Lieutenant-Commander",
                                "Slick Clicker",
                                "Captain",
                                "* General",
                                "**** General",
                                "Your either cheating or using the mouse of god"};
        EXPECT_STREQ(rankTitleFor(static_cast<float>(p)), titles[band]) << p;
    }
}

} // namespace
