// The results of a game: hits, attempts, the hit percentage and the rank it earns.
#include "game/messages.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include <array>
#include <cmath>

namespace {
struct RankBand {
    float upTo; // the band includes its upper bound
    const char* title;
};

constexpr std::array<RankBand, 10> rankBands = {{
    {10, "Loser Shooter"},
    {20, "Army Reject"},
    {30, "Army Grunt"},
    {40, "Lieutenant"},
    {50, "Lieutenant-Commander"},
    {60, "Slick Clicker"},
    {70, "Captain"},
    {80, "* General"},
    {90, "**** General"},
    {100, "Your either cheating or using the mouse of god"},
}};
} // namespace

const char* rankTitleFor(float percentage) {
    for (const RankBand& band : rankBands) {
        if (percentage <= band.upTo) {
            return band.title;
        }
    }
    return rankBands.back().title;
}

void showResults(Run& run) {
    TextScreen& text = run.platform.text;
    const ScoreCard& score = run.score;
    text.clearScreen();
    // In single precision and in this order: the quotient is inexact, so 53 of 100
    // gives 52.
    const float quotient = score.hits / score.attempts;
    const float hundredths = quotient * 100.0F;
    run.percentage = std::floor(hundredths);

    text.print(resultHitsLabel);
    text.printNumberLine(score.hits);
    text.print(resultAttemptsLabel);
    text.printNumberLine(score.attempts);
    text.print(resultPercentageLabel);
    text.printNumber(run.percentage);
    text.printLine(resultPercentSign);
    text.printLine("");
    run.rankTitle = rankTitleFor(run.percentage);
    text.print(resultRankingLabel);
    text.printLine(run.rankTitle);
}
