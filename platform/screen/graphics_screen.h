// The 640 x 480, 16-colour graphics screen: a grid of colour numbers the game draws
// into and the host presents. Coordinates, radii and colours arrive as real numbers
// and are rounded to the nearest whole number, halves to even; everything is clipped
// to the screen. Operations that cannot be done throw PlatformError: drawing while the
// text screen is shown, a value that does not fit a signed 16-bit integer, a negative
// radius or aspect, a colour outside 0 to 15. Display switches it on and off.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

class GraphicsScreen {
public:
    static constexpr int width = 640;
    static constexpr int height = 480;
    using Pixels = std::array<std::uint8_t, width * height>;

    // Shown with every pixel 0, or hidden and the picture lost; Display switches the modes.
    void show();
    void hide();
    bool shown() const { return shown_; }

    // Every pixel 0; the text cursor is left to the text screen.
    void clear();
    void setPixel(float x, float y, float colour);
    // Straight line, both end points included.
    void drawLine(float x1, float y1, float x2, float y2, float colour);
    // The rectangle between two opposite corners, edges included, corners in any order.
    void fillBox(float x1, float y1, float x2, float y2, float colour);
    // Midpoint circle of the rounded radius, one axis shrunk by the aspect
    // (vertical over horizontal extent; 1 when absent).
    void drawEllipse(float cx, float cy, float radius, float colour,
                     std::optional<float> aspect = std::nullopt);
    // Paints the region around (x, y) bounded by the border colour, by edge neighbours.
    // Pixels that already have the paint colour stop the fill as the border does.
    void floodFill(float x, float y, float paintColour, float borderColour);

    // Text on the graphics grid, for TextScreen: paints the 8 x 16 cell (row and column
    // from 1) with the glyph in the foreground colour and the rest in colour 0.
    void paintCell(int row, int column, std::uint8_t character, std::uint8_t foreground);
    // Moves the cell rows first..last (from 1) up by one and blanks the last in colour 0.
    // Throws PlatformError for a cell, colour or rows outside the 80 x 30 grid.
    void scrollCellRows(int first, int last);

    std::uint8_t pixel(int x, int y) const { return pixels_[y * width + x]; }
    const Pixels& pixels() const { return pixels_; }
    // Grows with every change of the picture; the host presents when it moves.
    std::uint64_t generation() const { return generation_; }

private:
    void requireShown() const;
    // One drawing operation has finished: the generation grows and the host may present.
    void changed();
    // Sets one pixel of the unbounded plane; nothing happens off the screen.
    void plot(int x, int y, std::uint8_t colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels_[y * width + x] = colour;
        }
    }

    alignas(64) Pixels pixels_{}; // rows start on cache lines: the fill reads them in blocks
    bool shown_ = false;
    std::uint64_t generation_ = 0;
};
