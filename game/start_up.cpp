// The start of every run: the title screen, the processor question, the title holders
// read from their files, the colour test and the display of the Lord and the King.
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include "titles/ceremonies.h"
#include "titles/title_files.h"

namespace {
constexpr float fastProcessorFactor = 1000;
constexpr double pauseAfterTitleFiles = 1000; // passes, whatever the CPU factor
constexpr double passesPerTestColour = 200;
constexpr int lastTestColour = 16; // the first blinking colour
} // namespace

void startUp(Run& run) {
    Platform& p = run.platform;
    p.text.clearScreen();
    p.mouse.reset();
    showTitleScreen(p);

    run.cpuFactor = 1;
    p.text.printLine("Press 1 if you have a pentium");
    if (p.keyboard.waitKey() == "1") {
        run.cpuFactor = fastProcessorFactor;
    }

    run.errorPhase = ErrorPhase::titleFiles;
    run.titleHolders = readTitleHolders();
    run.challengeLevel = ChallengeLevel::ordinary;
    p.pacer.busyWait(pauseAfterTitleFiles);

    run.errorPhase = ErrorPhase::colourTest;
    for (int colour = 0; colour <= lastTestColour; ++colour) {
        p.text.setColour(colour);
        p.text.locate(2, 1);
        p.text.printLine("Testing colors");
        p.pacer.busyWait(passesPerTestColour);
    }
    p.text.clearScreen();
    showTitleHolders(p, run.titleHolders);
}
