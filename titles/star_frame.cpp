// The star frame's loop: pending keys are thrown away, then whole cycles of five phases
// run, paced on an absolute deadline, with one look at the keyboard before each cycle.
#include "titles/star_frame.h"
#include "platform/platform.h"

namespace {

constexpr int rowWidth = TextScreen::columns;
constexpr int topRow = 1;
constexpr int bottomRow = 22;
constexpr int leftColumn = 1;
constexpr int rightColumn = TextScreen::columns;

// Waits until the next phase is due. Counting phases from one start keeps the pace exact;
// after a stall of more than a phase the count starts anew instead of racing to catch up.
class StarPace {
public:
    StarPace() : start_(host::now()) {}

    void waitForNextPhase() {
        ++phases_;
        const host::Nanoseconds due = start_ + phases_ * oneSecond / starPhasesPerSecond;
        const host::Nanoseconds now = host::now();
        if (due + oneSecond / starPhasesPerSecond < now) {
            start_ = now;
            phases_ = 0;
            return;
        }
        host::waitUntil(due);
    }

private:
    static constexpr host::Nanoseconds oneSecond = 1'000'000'000;
    host::Nanoseconds start_;
    host::Nanoseconds phases_ = 0;
};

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
    StarPace pace;
    while (platform.keyboard.pollKey().empty()) {
        for (int phase = 1; phase <= starPhasesPerCycle; ++phase) {
            drawStarPhase(platform.text, phase);
            pace.waitForNextPhase();
        }
    }
}
