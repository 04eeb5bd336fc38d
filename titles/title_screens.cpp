// The title screen that opens every run and the screen that names the Lord and the King.
#include "platform/platform.h"
#include "titles/ceremonies.h"

namespace {
constexpr int white = 15;
constexpr int yellow = 14;
constexpr int red = 4;
constexpr int black = 0;
} // namespace

void showTitleScreen(Platform& platform) {
    TextScreen& text = platform.text;
    text.clearScreen();
    text.setColour(white);
    text.locate(10, 26);
    text.printLine("VLORP Ver. 1.6");
    text.locate(20, 13);
    text.printLine("Press any key to play.");
    platform.keyboard.waitKey();
}

void showTitleHolders(Platform& platform, const TitleHolders& holders) {
    TextScreen& text = platform.text;
    text.clearScreen();
    text.setColour(white);
    text.setTextGrid80x25();
    text.locate(8, 23);
    text.printLine("V L O R P  :  T H E   G A M E");
    text.setColour(white, black);
    text.locate(10, 26);
    text.print("The Lord of Vlorp: ");
    text.printLine(holders.lordName);
    text.setColour(yellow, black);
    text.locate(12, 26);
    text.print("The KING of VLORP: ");
    text.printLine(holders.kingName);
    text.setColour(red, black);
    runStarFrame(platform);
}
