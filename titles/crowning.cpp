// The two crowning ceremonies: the new holder's name is asked on the graphics screen,
// the announcement and the banner appear on the text screen inside the star frame, and
// the name goes into the title file once the star frame has ended.
#include "platform/platform.h"
#include "titles/ceremonies.h"
#include "titles/screen_texts.h"

namespace {

struct Ceremony {
    const char* titleFile;
    PlacedText banner; // its colour is also the star frame's
};

constexpr Ceremony lordCeremony{lordFile, lordBanner};
constexpr Ceremony kingCeremony{kingFile, kingBanner};

void crown(Platform& platform, const Ceremony& ceremony) {
    const std::string newName = platform.keyboard.askText(namePrompt, false);
    TextScreen& text = platform.text;
    text.clearScreen();
    platform.graphics.enterTextMode();
    text.setTextGrid80x25();
    const std::string oldName = readTitleHolderName(ceremony.titleFile);
    text.setColour(announcementStart.colour);
    text.locate(announcementStart.row, announcementStart.column);
    text.print(newName);
    text.print(kickedOut);
    text.print(oldName);
    text.printLine(toBecome);
    text.setColour(ceremony.banner.colour);
    text.locate(ceremony.banner.row, ceremony.banner.column);
    text.printLine(ceremony.banner.text);
    runStarFrame(platform);
    writeTitleHolderName(ceremony.titleFile, newName);
}

} // namespace

void crownLord(Platform& platform) {
    crown(platform, lordCeremony);
}

void crownKing(Platform& platform) {
    crown(platform, kingCeremony);
}
