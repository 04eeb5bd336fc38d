// The two crowning ceremonies: the new holder's name is asked on the graphics screen,
// the announcement and the banner appear on the text screen inside the star frame, and
// the name goes into the title file once the star frame has ended. A title announced is
// won: a quit from then on stores the new name before the program ends, and so does an
// end that cannot unwind (the display lost).
#include "titles/crowning.h"
#include "platform/errors.h"
#include "platform/files/sudden_end_store.h"
#include "platform/platform.h"
#include "titles/screen_texts.h"
#include "titles/star_frame.h"
#include "titles/title_files.h"
#include <cstdio>
#include <functional>

namespace {

struct Ceremony {
    const char* titleFile;
    PlacedText banner; // its colour is also the star frame's
};

constexpr Ceremony lordCeremony{lordFile, lordBanner};
constexpr Ceremony kingCeremony{kingFile, kingBanner};

// The player quits with the title won: the name is written first. A write that fails
// still ends the program, with the failure told on the way out.
void storeBeforeQuitting(const char* titleFile, const std::string& newName) {
    try {
        writeTitleHolderName(titleFile, newName);
    } catch (const PlatformError&) {
        throw QuitRequest{true};
    }
}

// The same store for an end that cannot unwind (the display lost): a write that fails is
// told in one line, as the program ends anyway.
void storeBeforeSuddenEnd(const char* titleFile, const std::string& newName) {
    try {
        writeTitleHolderName(titleFile, newName);
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "vlorp: the new title holder is not stored: %s\n", error.what());
    }
}

void crown(Platform& platform, const Ceremony& ceremony) {
    const std::string newName = platform.keyboard.askText(namePrompt, false);
    TextScreen& text = platform.text;
    text.clearScreen();
    platform.display.enterTextMode();
    text.setTextGrid80x25();
    const std::string oldName = readTitleHolderName(ceremony.titleFile);
    text.setColour(announcementStart.colour);
    text.locate(announcementStart.row, announcementStart.column);
    text.print(newName);
    text.print(kickedOut);
    text.print(oldName);
    text.printLine(toBecome);
    try {
        const files::SuddenEndStore held(
            [&] { storeBeforeSuddenEnd(ceremony.titleFile, newName); });
        text.setColour(ceremony.banner.colour);
        text.locate(ceremony.banner.row, ceremony.banner.column);
        text.printLine(ceremony.banner.text);
        runStarFrame(platform);
    } catch (const QuitRequest&) {
        storeBeforeQuitting(ceremony.titleFile, newName);
        throw;
    }
    writeTitleHolderName(ceremony.titleFile, newName);
}

} // namespace

void crownLord(Platform& platform) {
    crown(platform, lordCeremony);
}

void crownKing(Platform& platform) {
    crown(platform, kingCeremony);
}
