// The changed parts of a frame, and the enlarged conversion of a part: painting just the
// changed parts onto the last frame's enlarged image must give the new frame's image.
#include "platform/window/frame_changes.h"
#include "platform/window/frame_conversion.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using window::PictureRect;
using window::WholeScale;

struct Enlarged {
    // In the initializers width and height are the screen's, this->width and this->height the
    // enlarged ones, set first because they are declared before pixels. The fill stands out
    // wherever a conversion missed a pixel.
    Enlarged(int width, int height, WholeScale scale)
        : width(width * scale.x), height(height * scale.y), scale(scale),
          pixels(static_cast<std::size_t>(this->width) * this->height, 0x12345678u) {}
    window::PixelTarget whole() { return {pixels.data(), width, width, height}; }
    // A target that holds only the enlarged area, as the presenter hands it over.
    window::PixelTarget part(const PictureRect& area) {
        const int x = area.x * scale.x;
        const int y = area.y * scale.y;
        // Starts at the area's first pixel but keeps the full image's pitch, so the next row is
        // still width pixels on. The last two values tell where in the enlarged frame this target
        // begins, since the converters are given frame coordinates. Area {5, 7, 1, 1} at scale {2,
        // 2} starts at x = 10, y = 14, which is pixel 14 * 1280 + 10 = 17930, and is 2 x 2.
        return {pixels.data() + static_cast<std::ptrdiff_t>(y) * width + x,
                width,
                area.width * scale.x,
                area.height * scale.y,
                x,
                y};
    }
    int width;
    int height;
    WholeScale scale;
    std::vector<std::uint32_t> pixels;
};

// Position counts even for an empty rectangle, so an expected {} matches just four zeros.
bool sameRect(const PictureRect& a, const PictureRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Each row takes one FrameChanges through three frames: the first, the changed one, and the same
// again. The bounds include both outermost pixels: (100, 50) and (130, 60) give a width of 130 -
// 100 + 1 = 31 and a height of 11.
TEST(FrameChanges, GraphicsChangesAreBoundedAndRepaintTheNewFrame) {
    struct Row {
        const char* name;
        std::vector<int> changedPixels; // x, y pairs given colour 9
        PictureRect expected;
        WholeScale scale;
    };
    const Row rows[] = {
        {"nothing changed", {}, {}, {2, 2}},
        {"one pixel", {5, 7}, {5, 7, 1, 1}, {2, 2}},
        {"a target's two edges", {100, 50, 130, 60}, {100, 50, 31, 11}, {2, 2}},
        {"the far corners", {0, 0, 639, 479}, {0, 0, 640, 480}, {1, 1}},
        {"enlarged three by two", {300, 200, 301, 202}, {300, 200, 2, 3}, {3, 2}},
    };
    for (const Row& row : rows) {
        auto grid = std::make_unique<GraphicsScreen::Pixels>();
        grid->fill(1);
        window::FrameChanges changes;
        // This call also stores the first frame, which the next one is compared with.
        EXPECT_TRUE(sameRect(changes.graphicsFrame(*grid, {}).bounds(), {0, 0, 640, 480}))
            << row.name << ": the first frame is new everywhere";
        Enlarged shown(GraphicsScreen::width, GraphicsScreen::height, row.scale);
        window::convertGraphicsArea(*grid, {0, 0, 640, 480}, row.scale, shown.whole());

        // Comparing i + 1 handles the empty list; size() - 1 would wrap round to a huge number
        // there.
        for (std::size_t i = 0; i + 1 < row.changedPixels.size(); i += 2) {
            (*grid)[row.changedPixels[i + 1] * GraphicsScreen::width + row.changedPixels[i]] = 9;
        }
        const window::ChangedParts parts = changes.graphicsFrame(*grid, {});
        const PictureRect changed = parts.bounds();
        EXPECT_TRUE(sameRect(changed, row.expected))
            << row.name << ": " << changed.x << "," << changed.y << " " << changed.width << "x"
            << changed.height;
        for (const PictureRect& part : parts) {
            // The part is named twice: as the area to convert and as the target that holds just
            // that area.
            window::convertGraphicsArea(*grid, part, row.scale, shown.part(part));
        }
        Enlarged fresh(GraphicsScreen::width, GraphicsScreen::height, row.scale);
        window::convertGraphicsArea(*grid, {0, 0, 640, 480}, row.scale, fresh.whole());
        EXPECT_EQ(shown.pixels, fresh.pixels) << row.name;
        // The call before made the changed grid the last frame, so showing it again changes
        // nothing.
        EXPECT_TRUE(changes.graphicsFrame(*grid, {}).empty()) << row.name << ": then nothing";
    }
}

TEST(FrameChanges, TextCellsBlinkAndTheInputMarkChangeTheirCells) {
    constexpr WholeScale scale{2, 3};
    auto cells = std::make_unique<TextScreen::Cells>();
    (*cells)[0] = TextCell{'A', 14, 1, false};
    (*cells)[2 * TextScreen::columns + 10] = TextCell{'B', 20, 0, true}; // row 3, column 11
    window::FrameChanges changes;
    changes.textFrame(*cells, true, {});
    EXPECT_TRUE(changes.textBlinks());
    Enlarged shown(window::textFrameWidth, window::textFrameHeight, scale);
    window::convertTextArea(*cells, true, {0, 0, 640, 400}, scale, shown.whole());

    struct Step {
        const char* name;
        bool blinkVisible;
        window::ShownMark mark;
        PictureRect expected;
    };
    // Each step starts from the picture of the one before, so their order matters. Moving the mark
    // frees {8, 64, 8, 16} and takes {0, 0, 8, 16}, whose box is {0, 0, 16, 80}. The last step
    // joins the corner cell with the ink of the 'B' at {80, 34, 8, 10}: 80 + 8 = 88 wide and 34 +
    // 10 = 44 high.
    const Step steps[] = {
        {"unchanged", true, {}, {}},
        // The blink changes only the lines where the 'B' has ink (lines 2 to 11).
        {"the blink hides the blinking cell", false, {}, {80, 34, 8, 10}},
        {"the mark appears at row 5 column 2", false, {true, 5, 2, 7}, {8, 64, 8, 16}},
        {"the mark moves to row 1 column 1", false, {true, 1, 1, 7}, {0, 0, 16, 80}},
        {"the blink shows the cell, the mark goes", true, {}, {0, 0, 88, 44}},
    };
    for (const Step& step : steps) {
        const window::ChangedParts parts = changes.textFrame(*cells, step.blinkVisible, step.mark);
        const PictureRect changed = parts.bounds();
        EXPECT_TRUE(sameRect(changed, step.expected))
            << step.name << ": " << changed.x << "," << changed.y << " " << changed.width << "x"
            << changed.height;
        for (const PictureRect& part : parts) {
            window::convertTextArea(*cells, step.blinkVisible, part, scale, shown.part(part));
            // The mark goes on after the text, because converting the part paints over the cell.
            // It is drawn for each part, and a part that does not hold the cell clips it away.
            if (step.mark.shown) {
                window::drawInputMark({step.mark.row, step.mark.column, step.mark.colour}, scale,
                                      shown.part(part));
            }
        }
        Enlarged fresh(window::textFrameWidth, window::textFrameHeight, scale);
        window::convertTextArea(*cells, step.blinkVisible, {0, 0, 640, 400}, scale, fresh.whole());
        if (step.mark.shown) {
            window::drawInputMark({step.mark.row, step.mark.column, step.mark.colour}, scale,
                                  fresh.whole());
        }
        EXPECT_EQ(shown.pixels, fresh.pixels) << step.name;
    }
}

TEST(FrameChanges, AChangedCharacterChangesOnlyTheLinesWhereTheGlyphsDiffer) {
    constexpr WholeScale scale{2, 2};
    // The star '*' has ink on lines 5 to 9 of its cell only.
    struct Step {
        const char* name;
        // Counted from 1, so column 3 starts at x = (3 - 1) * 8 = 16.
        int column; // on row 1
        TextCell cell;
        PictureRect expected;
    };
    // Cells keep what earlier steps put in them: the second step clears the first star, and the
    // later steps at columns 3 and 9 build on the cell left there.
    const Step steps[] = {
        {"a star on a blank", 1, TextCell{'*', 12, 0, false}, {0, 5, 8, 5}},
        {"the star gone again", 1, TextCell{' ', 12, 0, false}, {0, 5, 8, 5}},
        {"a star in another colour", 3, TextCell{'*', 12, 0, false}, {16, 5, 8, 5}},
        {"its colour changed: only its ink", 3, TextCell{'*', 14, 0, false}, {16, 5, 8, 5}},
        {"its background changed", 3, TextCell{'*', 14, 1, false}, {16, 0, 8, 16}},
        {"a blank in another colour shows the same", 7, TextCell{' ', 3, 0, false}, {}},
        {"a blank now blinking shows the same", 5, TextCell{' ', 12, 0, true}, {}},
        {"a star in its background's colour shows the same", 9, TextCell{'*', 0, 0, false}, {}},
        {"that star in another background", 9, TextCell{'*', 0, 2, false}, {64, 0, 8, 16}},
    };
    auto cells = std::make_unique<TextScreen::Cells>();
    cells->fill(TextCell{' ', 12, 0, false});
    window::FrameChanges changes;
    changes.textFrame(*cells, true, {});
    Enlarged shown(window::textFrameWidth, window::textFrameHeight, scale);
    window::convertTextArea(*cells, true, {0, 0, 640, 400}, scale, shown.whole());
    for (const Step& step : steps) {
        (*cells)[step.column - 1] = step.cell;
        const window::ChangedParts parts = changes.textFrame(*cells, true, {});
        const PictureRect changed = parts.bounds();
        EXPECT_TRUE(sameRect(changed, step.expected))
            << step.name << ": " << changed.x << "," << changed.y << " " << changed.width << "x"
            << changed.height;
        for (const PictureRect& part : parts) {
            window::convertTextArea(*cells, true, part, scale, shown.part(part));
        }
        Enlarged fresh(window::textFrameWidth, window::textFrameHeight, scale);
        window::convertTextArea(*cells, true, {0, 0, 640, 400}, scale, fresh.whole());
        // Also holds for steps that expect nothing: leaving the image alone must then already be
        // right.
        EXPECT_EQ(shown.pixels, fresh.pixels) << step.name;
    }
    // A blinking blank never shows its blink: nothing blinks, and a flip changes nothing.
    EXPECT_FALSE(changes.textBlinks());
    // The blank made blinking in column 5 is still there, so this flip does meet a blinking cell.
    EXPECT_TRUE(changes.textFrame(*cells, false, {}).empty());
}

TEST(FrameConversion, EnlargedPixelsAreSharpBlocks) {
    auto grid = std::make_unique<GraphicsScreen::Pixels>();
    grid->fill(0);
    (*grid)[10 * GraphicsScreen::width + 20] = 12;
    for (const WholeScale scale : {WholeScale{1, 1}, WholeScale{2, 2}, WholeScale{3, 2}}) {
        Enlarged image(GraphicsScreen::width, GraphicsScreen::height, scale);
        window::convertGraphicsArea(*grid, {0, 0, 640, 480}, scale, image.whole());
        int lit = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Integer division leads back to the source pixel: at scale {3, 2}, x 60 to 62 and
                // y 20 to 21 belong to the pixel at (20, 10).
                const bool inBlock = x / scale.x == 20 && y / scale.y == 10;
                lit += inBlock ? 1 : 0;
                ASSERT_EQ(image.pixels[static_cast<std::size_t>(y) * image.width + x],
                          window::colourPixel(inBlock ? 12 : 0))
                    << scale.x << "x" << scale.y << " at " << x << "," << y;
            }
        }
        // Counted from coordinates, not colours, this shows that the loop went over the whole
        // block: 6 pixels at {3, 2}.
        EXPECT_EQ(lit, scale.x * scale.y);
    }
}

// The image is not converted first, so apart from the mark it holds the fill value, which is not
// the pixel of colour 15. The whole image is scanned to catch a mark that runs outside its target.
TEST(FrameConversion, AnInputMarkIsClippedToThePartATargetHolds) {
    constexpr WholeScale scale{2, 2};
    Enlarged image(window::textFrameWidth, window::textFrameHeight, scale);
    // The part holds the left half of cell row 2 column 3's enlarged lines.
    const PictureRect part{16, 16, 4, 16};
    window::drawInputMark({2, 3, 15}, scale, image.part(part));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool marked = x >= 32 && x < 40 && y >= 2 * (16 + 14) && y < 64;
            ASSERT_EQ(image.pixels[static_cast<std::size_t>(y) * image.width + x] ==
                          window::colourPixel(15),
                      marked)
                << x << "," << y;
        }
    }
}

} // namespace
