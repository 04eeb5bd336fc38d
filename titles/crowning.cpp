// The two crowning ceremonies: the new holder's name is asked on the graphics screen,
// the announcement and the banner appear on the text screen inside the star frame, and
// the name goes into the title file once the star frame has ended.
#include "platform/host.h"
#include "platform/platform.h"
#include "titles/ceremonies.h"

namespace {

struct Ceremony {
    const char* titleFile;
    std::string_view banner;
    int bannerColumn;
    int colour; // of the banner and the star frame
};

constexpr Ceremony lordCeremony{lordFile, "L O R D  O F  V L O R P ! ! ! ! !", 17, 15};
constexpr Ceremony kingCeremony{kingFile, " K I N G  O F  V L O R P ! ! ! ! !", 21, 14};

constexpr int announcementRow = 2;
constexpr int announcementColumn = 2;
constexpr int announcementColour = 7;
constexpr int bannerRow = 10;

void crown(Platform& platform, const Ceremony& ceremony) {
    const std::string newName = platform.keyboard.askText("Please enter your name : ", false);
    TextScreen& text = platform.text;
    text.clearScreen();
    platform.graphics.enterTextMode();
    text.setTextGrid80x25();
    const std::string oldName = readTitleHolderName(ceremony.titleFile);
    text.setColour(announcementColour);
    text.locate(announcementRow, announcementColumn);
    text.print(newName);
    text.print(" kicked out ");
    text.print(oldName);
    text.printLine(" to become the : ");
    text.setColour(ceremony.colour);
    text.locate(bannerRow, ceremony.bannerColumn);
    text.printLine(ceremony.banner);
    runStarFrame(platform);
    writeTitleHolderName(ceremony.titleFile, newName);
    host::makeTitleFilesDurable();
}

} // namespace

void crownLord(Platform& platform) {
    crown(platform, lordCeremony);
}

void crownKing(Platform& platform) {
    crown(platform, kingCeremony);
}
