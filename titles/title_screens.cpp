// The title screen that opens every run and the screen that names the Lord and the King.
#include "titles/title_screens.h"
#include "platform/platform.h"
#include "titles/screen_texts.h"
#include "titles/star_frame.h"

namespace {
// Only places and prints: the caller sets the colour first, since placed.colour is not applied
// here. The holder's name goes out in the next print call with no locate between, so it follows
// the label.
void printPlaced(TextScreen& text, const PlacedText& placed) {
    text.locate(placed.row, placed.column);
    text.print(placed.text);
}
} // namespace

void showTitleScreen(Platform& platform) {
    TextScreen& text = platform.text;
    text.clearScreen();
    text.setColour(titleScreenName.colour);
    text.locate(titleScreenName.row, titleScreenName.column);
    text.printLine(titleScreenName.text);
    text.setColour(titleScreenPrompt.colour);
    text.locate(titleScreenPrompt.row, titleScreenPrompt.column);
    text.printLine(titleScreenPrompt.text);
    // The key itself is dropped; the wait only keeps the screen up until the player is ready.
    platform.keyboard.waitKey();
}

void showTitleHolders(Platform& platform, const TitleHolders& holders) {
    TextScreen& text = platform.text;
    text.clearScreen();
    text.setColour(titleHoldersHeading.colour);
    text.setTextGrid80x25();
    text.locate(titleHoldersHeading.row, titleHoldersHeading.column);
    text.printLine(titleHoldersHeading.text);
    text.setColour(lordHolderLabel.colour, titleHoldersBackground);
    printPlaced(text, lordHolderLabel);
    text.printLine(holders.lordName);
    text.setColour(kingHolderLabel.colour, titleHoldersBackground);
    printPlaced(text, kingHolderLabel);
    text.printLine(holders.kingName);
    // runStarFrame is handed only the platform, so the stars' colours must be set on the text
    // screen before the call.
    text.setColour(titleHoldersStarColour, titleHoldersBackground);
    runStarFrame(platform);
}
