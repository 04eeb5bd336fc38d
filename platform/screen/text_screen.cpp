// The text screen's cursor, colours, printing and scrolling. On the text screen the
// characters go into the 80 x 25 cells; while the graphics screen is shown they are
// painted into its 80 x 30 grid of 8 x 16 cells.
#include "platform/screen/text_screen.h"
#include "platform/errors.h"
#include "platform/host.h"
#include <algorithm>

namespace {
constexpr int textScrollBottom = TextScreen::textRows - 1;
constexpr int graphicsScrollBottom = TextScreen::graphicsRows - 1;
constexpr int colourCount = 16;
constexpr int blinkingColourCount = 32;
constexpr int shownBackgroundCount = 8;
constexpr std::uint8_t blank = ' ';
constexpr int textForeground = 7;      // after the text screen is entered
constexpr int graphicsForeground = 15; // after the graphics screen is entered
} // namespace

bool TextScreen::onGraphics() const {
    return graphics_.shown();
}

int TextScreen::rowCount() const {
    return onGraphics() ? graphicsRows : textRows;
}

int TextScreen::scrollBottom() const {
    return onGraphics() ? graphicsScrollBottom : textScrollBottom;
}

TextCell TextScreen::blankCell() const {
    return TextCell{blank, static_cast<std::uint8_t>(foreground_ % colourCount),
                    static_cast<std::uint8_t>(background_ % shownBackgroundCount),
                    foreground_ >= colourCount};
}

void TextScreen::clearScreen() {
    if (onGraphics()) {
        home();
        graphics_.clear();
        return;
    }
    std::fill(cells_.begin(), cells_.begin() + textScrollBottom * columns, blankCell());
    home();
    host::drawn();
}

void TextScreen::locate(int row, int column) {
    if (row < 1 || row > rowCount() || column < 1 || column > columns) {
        throw PlatformError("no such row or column on the screen");
    }
    row_ = row;
    column_ = column;
    wrapPending_ = false;
    changed();
}

int TextScreen::highestForeground() const {
    if (onGraphics() || !host::blinkAvailable()) {
        return colourCount;
    }
    return blinkingColourCount;
}

void TextScreen::setColour(int foreground) {
    const int highest = highestForeground();
    if (foreground < 0 || foreground >= highest) {
        throw PlatformError("no such text colour");
    }
    foreground_ = foreground;
}

void TextScreen::setColour(int foreground, int background) {
    if (onGraphics()) {
        throw PlatformError("the graphics screen has no text background");
    }
    if (foreground < 0 || foreground >= highestForeground() || background < 0 ||
        background >= colourCount) {
        throw PlatformError("no such text colour");
    }
    foreground_ = foreground;
    background_ = background;
}

void TextScreen::print(std::string_view text) {
    printItem(text);
}

void TextScreen::printLine(std::string_view text) {
    printItem(text);
    lineEnd();
}

void TextScreen::printNumber(float number) {
    printItem(formatNumber(number));
}

void TextScreen::printNumberLine(float number) {
    printItem(formatNumber(number));
    lineEnd();
}

void TextScreen::setTextGrid80x25() {
    // The text screen of this game is always 80 x 25, so there is nothing to set up.
}

void TextScreen::printItem(std::string_view text) {
    // An item that does not fit in the rest of the row starts on the next one.
    if (column_ != 1 && static_cast<int>(text.size()) > columns + 1 - column_) {
        lineEnd();
    }
    for (const char c : text) {
        outputCharacter(static_cast<std::uint8_t>(c));
    }
    host::drawn();
}

void TextScreen::putCharacter(std::uint8_t character) {
    outputCharacter(character);
    host::drawn();
}

void TextScreen::outputCharacter(std::uint8_t character) {
    if (wrapPending_) {
        lineEnd();
    }
    putCell(character);
    // The row breaks only when another character follows the one in column 80.
    if (column_ < columns) {
        ++column_;
    } else {
        wrapPending_ = true;
    }
    changed();
}

void TextScreen::putCell(std::uint8_t character) {
    if (onGraphics()) {
        graphics_.paintCell(row_, column_, character,
                            static_cast<std::uint8_t>(foreground_ % colourCount));
        return;
    }
    TextCell cell = blankCell();
    cell.character = character;
    cells_[(row_ - 1) * columns + (column_ - 1)] = cell;
}

void TextScreen::lineEnd() {
    wrapPending_ = false;
    column_ = 1;
    const int bottom = scrollBottom();
    if (row_ < bottom) {
        ++row_;
    } else {
        // On the bottom row of the scrolling area, or on the last row below it.
        scrollUp();
        row_ = bottom;
    }
    changed();
}

void TextScreen::eraseBack() {
    if (wrapPending_) {
        // The cursor still stands on the last cell of the row it filled.
        wrapPending_ = false;
    } else if (column_ > 1) {
        --column_;
    } else if (row_ > 1) {
        --row_;
        column_ = columns;
    } else {
        return;
    }
    putCell(blank);
    changed();
    host::drawn();
}

void TextScreen::setInputMark(bool shown) {
    inputMark_ = shown;
    changed();
}

void TextScreen::scrollUp() {
    if (onGraphics()) {
        graphics_.scrollCellRows(1, graphicsScrollBottom);
        return;
    }
    const auto rowStart = [this](int row) { return cells_.begin() + (row - 1) * columns; };
    std::copy(rowStart(2), rowStart(textScrollBottom + 1), rowStart(1));
    TextCell cleared = blankCell();
    std::fill(rowStart(textScrollBottom), rowStart(textScrollBottom + 1), cleared);
}

void TextScreen::enterGraphicsGrid() {
    foreground_ = graphicsForeground;
    background_ = 0;
    home();
}

void TextScreen::enterTextGrid() {
    foreground_ = textForeground;
    background_ = 0;
    cells_.fill(blankCell());
    home();
}

void TextScreen::home() {
    row_ = 1;
    column_ = 1;
    wrapPending_ = false;
    changed();
}
