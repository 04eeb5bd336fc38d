// The start of every run: the title screen, the processor question, the title holders
// read from their files, the colour test and the display of the Lord and the King.
#include "game/messages.h"
#include "game/pauses.h"
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include "titles/star_frame.h"
#include "titles/title_files.h"
#include "titles/title_screens.h"

namespace {
constexpr float fastProcessorFactor = 1000;
constexpr int lastTestColour = 16; // the first blinking colour
} // namespace

void startUp(Run& run) {
    Platform& p = run.platform;
    p.text.clearScreen();
    p.mouse.reset();
    showTitleScreen(p);

    run.cpuFactor = 1;
    p.text.printLine(processorQuestion);
    if (p.keyboard.waitKey(KeyWait::chosenKey) == fastProcessorKey) {
        run.cpuFactor = fastProcessorFactor;
    }

    run.errorPhase = ErrorPhase::titleFiles;
    run.titleHolders = readTitleHolders();
    run.challengeLevel = ChallengeLevel::ordinary;
    p.pacer.busyWait(pausePasses(pauseAfterTitleFiles, run.cpuFactor));

    run.errorPhase = ErrorPhase::colourTest;
    for (int colour = 0; colour <= lastTestColour; ++colour) {
        p.text.setColour(colour);
        p.text.locate(2, 1);
        p.text.printLine(colourTestText);
        p.pacer.busyWait(pausePasses(pausePerTestColour, run.cpuFactor));
    }
    p.text.clearScreen();
    showTitleHolders(p, run.titleHolders);
}
