// The star frame's loop: pending keys are thrown away, then whole cycles of five phases
// run, paced by the pacer's phases, with one look at the keyboard before each cycle.
#include "titles/star_frame.h"
#include "platform/platform.h"

namespace {

constexpr int rowWidth = TextScreen::columns;
constexpr int topRow = 1;
constexpr int bottomRow = 22;
constexpr int leftColumn = 1;
constexpr int rightColumn = TextScreen::columns;

void printAt(TextScreen& text, int row, int column, std::string_view item) {
    text.locate(row, column);
    text.print(item);
}

} // namespace

void drawStarPhase(TextScreen& text, int phase) {
    printAt(text, topRow, leftColumn, starPattern.substr(phase - 1, rowWidth));
    printAt(text, bottomRow, leftColumn, starPattern.substr(starPhasesPerCycle - phase, rowWidth));
    for (int row = topRow + 1; row < bottomRow; ++row) {
        const std::string_view mark = (phase + row) % starPhasesPerCycle == 1 ? "*" : " ";
        printAt(text, row, rightColumn, mark);
        printAt(text, topRow + bottomRow - row, leftColumn, mark);
    }
}

void runStarFrame(Platform& platform) {
    while (!platform.keyboard.pollKey().empty()) {
    }
    platform.pacer.startPhases(starPhasesPerSecond);
    while (platform.keyboard.pollKey().empty()) {
        for (int phase = 1; phase <= starPhasesPerCycle; ++phase) {
            drawStarPhase(platform.text, phase);
            platform.pacer.waitForNextPhase();
        }
    }
}
