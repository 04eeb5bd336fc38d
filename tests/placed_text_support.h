// Reading placed texts back from the screens: whether a text stands at a row and column
// in a colour, on the text screen's cells or on the graphics screen's 8 x 16 text grid.
// A mismatch is described in words that name the text's rule.
#pragma once
#include "platform/screen/font.h"
#include "platform/screen/graphics_screen.h"
#include "platform/screen/text_screen.h"
#include <string>
#include <vector>

struct PlacedTextCase {
    std::string rule;
    std::string text;
    int row;
    int column;
    int colour; // 16 to 31 blinking
};

// What stands in one cell: its character ('?' if no glyph matches) and colour.
struct CellSeen {
    char character = ' ';
    int colour = 0;
};

inline CellSeen seenOnText(const TextScreen& text, int row, int column) {
    const TextCell& cell = text.cell(row, column);
    return {static_cast<char>(cell.character), cell.foreground + (cell.blink ? 16 : 0)};
}

inline CellSeen seenOnGraphics(const GraphicsScreen& graphics, int row, int column) {
    Glyph glyph{};
    int colour = -1;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int c = graphics.pixel((column - 1) * 8 + x, (row - 1) * 16 + y);
            if (c != 0) {
                glyph[y] = static_cast<std::uint8_t>(glyph[y] | (0x80 >> x));
                colour = colour == -1 || colour == c ? c : -2; // -2: more than one colour
            }
        }
    }
    for (int code = 32; code < 127; ++code) {
        if (fontGlyphs[code] == glyph) {
            return {static_cast<char>(code), colour};
        }
    }
    return {'?', colour};
}

// "" when the text stands there in its colour (blanks match any colour), else what differs.
template <typename Seen>
std::string placedTextMismatch(const PlacedTextCase& expected, Seen seen) {
    std::string found;
    std::string fault;
    for (std::size_t i = 0; i < expected.text.size(); ++i) {
        const int column = expected.column + static_cast<int>(i);
        const CellSeen cell = seen(expected.row, column);
        found += cell.character;
        if (cell.character != expected.text[i] ||
            (expected.text[i] != ' ' && cell.colour != expected.colour)) {
            if (fault.empty()) {
                fault = "column " + std::to_string(column) + " holds '" +
                        std::string(1, cell.character) + "' in colour " +
                        std::to_string(cell.colour);
            }
        }
    }
    if (fault.empty()) {
        return "";
    }
    return expected.rule + ": \"" + expected.text + "\" at row " + std::to_string(expected.row) +
           ", column " + std::to_string(expected.column) + " in colour " +
           std::to_string(expected.colour) + ", found \"" + found + "\"; " + fault;
}

inline std::vector<std::string> textScreenMismatches(const TextScreen& text,
                                                     const std::vector<PlacedTextCase>& table) {
    std::vector<std::string> faults;
    for (const PlacedTextCase& expected : table) {
        std::string fault = placedTextMismatch(
            expected, [&](int row, int column) { return seenOnText(text, row, column); });
        if (!fault.empty()) {
            faults.push_back(fault);
        }
    }
    return faults;
}

inline std::vector<std::string> graphicsTextMismatches(const GraphicsScreen& graphics,
                                                       const std::vector<PlacedTextCase>& table) {
    std::vector<std::string> faults;
    for (const PlacedTextCase& expected : table) {
        std::string fault = placedTextMismatch(
            expected, [&](int row, int column) { return seenOnGraphics(graphics, row, column); });
        if (!fault.empty()) {
            faults.push_back(fault);
        }
    }
    return faults;
}
