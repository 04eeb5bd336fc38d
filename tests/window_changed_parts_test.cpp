// A frame's changes as several parts: parts stay apart where that is cheaper, every change
// lies in a part, and painting the parts (or only the pieces that changed) gives the very
// picture that painting the box around them gives, in the star frame and in flights.
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "platform/window/changed_parts.h"
#include "platform/window/frame_changes.h"
#include "platform/window/frame_conversion.h"
#include "titles/star_frame.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using window::ChangedParts;
using window::PictureRect;
using window::WholeScale;

// Shared edges count as inside, so a rectangle contains itself, and two rectangles that contain
// each other are equal. The tests below use that as their test of equality.
bool contains(const PictureRect& outer, const PictureRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The rows show when a merge pays. Two 8 x 16 cells 32 pixels apart cover 256 pixels and their box
// 768, yet they become one part. In opposite corners the same 256 pixels would need a box of
// 256000, so they stay two. The top row and the left column cover 12800 pixels against a box of
// 215040 and stay apart too, though they touch.
TEST(ChangedParts, PartsStayApartOnlyWhereThatIsCheaper) {
    struct Case {
        const char* name;
        std::vector<PictureRect> added;
        int parts;
        // The box around the parts, whether or not they merged; with nothing added it is all
        // zeros.
        PictureRect bounds;
    };
    const Case cases[] = {
        {"nothing", {}, 0, {}},
        {"one rectangle", {{3, 4, 5, 6}}, 1, {3, 4, 5, 6}},
        {"two cells side by side", {{0, 0, 8, 16}, {8, 0, 8, 16}}, 1, {0, 0, 16, 16}},
        {"a cell inside a row", {{0, 0, 640, 16}, {80, 0, 8, 16}}, 1, {0, 0, 640, 16}},
        {"two cells a few apart", {{0, 0, 8, 16}, {40, 0, 8, 16}}, 1, {0, 0, 48, 16}},
        {"opposite corners", {{0, 0, 8, 16}, {632, 384, 8, 16}}, 2, {0, 0, 640, 400}},
        {"the top row and the left column",
         {{0, 0, 640, 16}, {0, 16, 8, 320}},
         2,
         {0, 0, 640, 336}},
    };
    for (const Case& c : cases) {
        ChangedParts parts;
        for (const PictureRect& rect : c.added) {
            parts.add(rect);
        }
        EXPECT_EQ(parts.size(), c.parts) << c.name;
        const PictureRect box = parts.bounds();
        EXPECT_TRUE(box.x == c.bounds.x && box.y == c.bounds.y && box.width == c.bounds.width &&
                    box.height == c.bounds.height)
            << c.name << ": " << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

// However many rectangles are added, the number of parts stays capped. Merging may grow a part but
// must not lose a change, or that place would not be repainted.
TEST(ChangedParts, ManyScatteredChangesKeepFewPartsThatHoldThemAll) {
    std::vector<PictureRect> added;
    for (int i = 0; i < 200; ++i) {
        // Fixed arithmetic scatters them, so a failure repeats. They stay inside 640 x 480: x is
        // at most 631 with a width of at most 8, y at most 471 with a height of at most 5. For i =
        // 1 this gives {97, 61, 2, 2}.
        added.push_back({(i * 97) % 632, (i * 61) % 472, 1 + i % 8, 1 + i % 5});
    }
    ChangedParts parts;
    for (const PictureRect& rect : added) {
        parts.add(rect);
    }
    EXPECT_LE(parts.size(), ChangedParts::most);
    EXPECT_GE(parts.size(), 1);
    for (const PictureRect& rect : added) {
        // One part alone must hold the whole rectangle; being covered by two parts together does
        // not count.
        bool held = false;
        for (const PictureRect& part : parts) {
            held = held || contains(part, rect);
        }
        EXPECT_TRUE(held) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    }
}

// Runs at the limit and one past it, where pieces() changes from the single rectangles to the
// merged parts.
TEST(ChangedParts, PiecesAreTheChangesAsAddedWhileFewElseTheParts) {
    for (const int count : {ChangedParts::mostPieces, ChangedParts::mostPieces + 1}) {
        ChangedParts parts;
        std::vector<PictureRect> added;
        for (int i = 0; i < count; ++i) {
            added.push_back({(i * 37) % 600, (i * 23) % 440, 8, 5});
            parts.add(added.back());
        }
        // The span owns nothing, so parts has to outlive it and stay unchanged while it is read.
        const std::span<const PictureRect> pieces = parts.pieces();
        if (count <= ChangedParts::mostPieces) {
            ASSERT_EQ(pieces.size(), added.size());
            for (std::size_t i = 0; i < added.size(); ++i) {
                EXPECT_TRUE(contains(pieces[i], added[i]) && contains(added[i], pieces[i])) << i;
                bool inPart = false;
                for (const PictureRect& part : parts) {
                    inPart = inPart || contains(part, pieces[i]);
                }
                EXPECT_TRUE(inPart) << "piece " << i;
            }
        } else {
            ASSERT_EQ(static_cast<int>(pieces.size()), parts.size());
            // This form of std::equal reads as many parts as there are pieces, so the sizes have
            // to be compared first. It also fixes the order: the pieces come in the order of the
            // parts.
            EXPECT_TRUE(std::equal(pieces.begin(), pieces.end(), parts.begin(),
                                   [](const PictureRect& a, const PictureRect& b) {
                                       return contains(a, b) && contains(b, a);
                                   }));
        }
    }
}

// An enlarged image of a screen that the frames are painted on.
struct Painted {
    // The parameters hide the members of the same name here, so width * scale.x starts from the
    // screen's size while this->width is the enlarged one. The members are declared before pixels
    // and so are set before it is sized. A 640 x 400 screen at scale {2, 3} gives 1280 x 1200. The
    // fill marks pixels that nothing has painted.
    Painted(int width, int height, WholeScale scale)
        : width(width * scale.x), height(height * scale.y), scale(scale),
          pixels(static_cast<std::size_t>(this->width) * this->height, 0x12345678u) {}
    window::PixelTarget whole() { return {pixels.data(), width, width, height}; }
    int width;
    int height;
    WholeScale scale;
    std::vector<std::uint32_t> pixels;
};

// Two images start equal and follow the same animation, one painted piece by piece, the other by
// the bounding box. That they match after each phase shows that what lies between the pieces
// needed no painting.
TEST(ChangedParts, TheStarFramePaintsItsBorderInPartsAsOneBoxWould) {
    Platform p;
    ScriptedHost h(p);
    p.text.locate(10, 20);
    p.text.print("The Lord of Vlorp: Nobody");
    p.text.setColour(4);
    constexpr WholeScale scale{2, 3};
    constexpr PictureRect wholeText{0, 0, window::textFrameWidth, window::textFrameHeight};
    window::FrameChanges changes;
    // The result is dropped: this call gives changes a first frame to compare with, so that the
    // loop sees just what a phase altered.
    changes.textFrame(p.text.cells(), true, {});
    Painted inParts(window::textFrameWidth, window::textFrameHeight, scale);
    window::convertTextArea(p.text.cells(), true, wholeText, scale, inParts.whole());
    Painted inOneBox = inParts;

    // The second cycle starts from the picture the first one left, so the step from the last phase
    // back to phase 1 is covered too.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int phase = 1; phase <= starPhasesPerCycle; ++phase) {
            drawStarPhase(p.text, phase);
            const ChangedParts parts = changes.textFrame(p.text.cells(), true, {});
            const PictureRect box = parts.bounds();
            ASSERT_FALSE(parts.empty()) << "phase " << phase;
            // The border only: rows 1 and 22, columns 1 and 80, a small share of the box.
            // A phase changes only the stars' lines of the two rows and, on each side, the
            // cells where a star moved (four pairs, or a cell next to a corner alone).
            EXPECT_LE(parts.size(), 12) << "phase " << phase;
            // The parts must cover under a tenth of the box. A box over the full rows 1 to 22
            // would be 640 x 352 = 225280 pixels, leaving the parts fewer than 22528.
            EXPECT_LT(parts.area() * 10, static_cast<long>(box.width) * box.height)
                << "phase " << phase << ": " << parts.size() << " parts of " << parts.area()
                << " pixels";
            // Painting only the pieces that changed is enough.
            for (const PictureRect& piece : parts.pieces()) {
                window::convertTextArea(p.text.cells(), true, piece, scale, inParts.whole());
            }
            window::convertTextArea(p.text.cells(), true, box, scale, inOneBox.whole());
            ASSERT_EQ(inParts.pixels, inOneBox.pixels) << "phase " << phase;
        }
    }
    // The two images agreeing is not enough, as a change outside the box would be missing from
    // both. A full conversion of the last frame settles that.
    Painted fresh(window::textFrameWidth, window::textFrameHeight, scale);
    window::convertTextArea(p.text.cells(), true, wholeText, scale, fresh.whole());
    EXPECT_EQ(inParts.pixels, fresh.pixels);
}

TEST(ChangedParts, GraphicsChangesFarApartPaintAsOneBoxWould) {
    struct Case {
        const char* name;
        std::vector<PictureRect> boxes; // moved two pixels right, one down
        // 0 asks for no exact count, just the cap. The noise case uses it, and its empty box list
        // is what selects the noise below.
        int parts;
    };
    const Case cases[] = {
        {"one target", {{300, 200, 30, 11}}, 1},
        {"targets in opposite corners", {{2, 2, 30, 11}, {600, 460, 30, 11}}, 2},
        {"three across the sky", {{10, 100, 30, 11}, {300, 20, 30, 11}, {590, 300, 30, 11}}, 3},
        {"noise everywhere", {}, 0},
    };
    constexpr WholeScale scale{2, 2};
    constexpr PictureRect wholeGrid{0, 0, GraphicsScreen::width, GraphicsScreen::height};
    for (const Case& c : cases) {
        auto grid = std::make_unique<GraphicsScreen::Pixels>();
        grid->fill(9);
        // Does not clip, so a box and its moved copy both have to lie inside the grid.
        const auto paint = [&](int dx, int dy, std::uint8_t colour) {
            for (const PictureRect& box : c.boxes) {
                for (int y = box.y + dy; y < box.y + dy + box.height; ++y) {
                    for (int x = box.x + dx; x < box.x + dx + box.width; ++x) {
                        (*grid)[y * GraphicsScreen::width + x] = colour;
                    }
                }
            }
        };
        paint(0, 0, 4);
        window::FrameChanges changes;
        changes.graphicsFrame(*grid, {});
        Painted inParts(GraphicsScreen::width, GraphicsScreen::height, scale);
        window::convertGraphicsArea(*grid, wholeGrid, scale, inParts.whole());
        Painted inOneBox = inParts;

        // Wipe the old place first, then draw the new one. They overlap, so the other order would
        // erase much of the moved box. The target at {300, 200, 30, 11} comes back at {302, 201},
        // and its change lies within {300, 200, 32, 12}.
        paint(0, 0, 9);
        paint(2, 1, 4);
        // Every 37th pixel gets a colour from 0 to 15, thousands of them across the grid. Those
        // that get 9 match the background and are no change.
        if (c.boxes.empty()) {
            for (std::size_t i = 0; i < grid->size(); i += 37) {
                (*grid)[i] = static_cast<std::uint8_t>(i % 16);
            }
        }
        const ChangedParts parts = changes.graphicsFrame(*grid, {});
        if (c.parts > 0) {
            EXPECT_EQ(parts.size(), c.parts) << c.name;
        } else {
            EXPECT_LE(parts.size(), ChangedParts::most) << c.name;
        }
        for (const PictureRect& part : parts) {
            window::convertGraphicsArea(*grid, part, scale, inParts.whole());
        }
        window::convertGraphicsArea(*grid, parts.bounds(), scale, inOneBox.whole());
        EXPECT_EQ(inParts.pixels, inOneBox.pixels) << c.name;
        Painted fresh(GraphicsScreen::width, GraphicsScreen::height, scale);
        window::convertGraphicsArea(*grid, wholeGrid, scale, fresh.whole());
        EXPECT_EQ(inParts.pixels, fresh.pixels) << c.name;
    }
}

} // namespace
