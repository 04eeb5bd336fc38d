// Text output on whichever screen is shown: the 80 x 25 colour text screen, whose
// cells the host draws, or the 80 x 30 grid of 8 x 16 cells over the graphics screen.
// Holds the cursor (with its pending wrap at column 80) and the current colours.
// Rows and columns count from 1. Bad rows, columns and colours throw PlatformError.
#pragma once
#include "platform/screen/graphics_screen.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7; // 0 to 15
    std::uint8_t background = 0; // 0 to 7 as shown
    bool blink = false;

    bool operator==(const TextCell&) const = default;
};

class TextScreen {
public:
    static constexpr int columns = 80;
    static constexpr int textRows = 25;
    static constexpr int graphicsRows = 30;
    using Cells = std::array<TextCell, columns * textRows>;

    // Prints on the text cells, or on the graphics screen while that is shown.
    explicit TextScreen(GraphicsScreen& graphics) : graphics_(graphics) {}

    // Text screen: rows 1 to 24 blank in the current colours, row 25 kept.
    // Graphics screen: clear of the graphics screen. Cursor to row 1, column 1.
    void clearScreen();
    // Moves the cursor to a cell: row 1 to 25 (30 on the graphics screen), column 1 to 80.
    void locate(int row, int column);
    // Foreground 0 to 31 (16 to 31 blink, where the host's display has blinking colours)
    // on the text screen, 0 to 15 on the graphics one.
    void setColour(int foreground);
    // Background 0 to 15 on the text screen only.
    void setColour(int foreground, int background);
    // One item at the cursor, on the next row first when it does not fit in this one;
    // the Line forms end the line after it. A number prints in the number format.
    void print(std::string_view text);
    void printLine(std::string_view text);
    void printNumber(float number);
    void printNumberLine(float number);
    // The text screen is always 80 x 25 here, so this never clears nor moves anything.
    void setTextGrid80x25();

    // For the keyboard's line editing: one character at the cursor (no fit rule), a line
    // end, and taking back the character before the cursor.
    void putCharacter(std::uint8_t character);
    void lineEnd();
    void eraseBack();
    // While an answer is typed the host shows a cursor mark at the cursor.
    void setInputMark(bool shown);

    // For Display's mode switches and clear.
    void enterGraphicsGrid(); // 80 x 30, colours 15 on 0, cursor home
    void enterTextGrid();     // 80 x 25 cleared, colours 7 on 0, cursor home
    void home();

    int row() const { return row_; }
    int column() const { return column_; }
    bool wrapPending() const { return wrapPending_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int rowCount() const;
    bool inputMark() const { return inputMark_; }
    const Cells& cells() const { return cells_; }
    const TextCell& cell(int row, int column) const {
        return cells_[(row - 1) * columns + (column - 1)];
    }
    // Grows with every change of the text screen; the host presents when it moves.
    std::uint64_t generation() const { return generation_; }

private:
    bool onGraphics() const;
    int highestForeground() const;
    int scrollBottom() const;
    // A blank in the current colours, as clearing and scrolling leave it.
    TextCell blankCell() const;
    void printItem(std::string_view text);
    void outputCharacter(std::uint8_t character);
    void putCell(std::uint8_t character);
    void scrollUp();
    void changed() { ++generation_; }

    GraphicsScreen& graphics_;
    Cells cells_{};
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    int foreground_ = 7;
    int background_ = 0;
    bool inputMark_ = false;
    std::uint64_t generation_ = 0;
};

// The number format of printNumber: sign position, up to 7 significant digits, blank.
std::string formatNumber(float number);
