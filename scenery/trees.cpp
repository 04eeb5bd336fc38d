// The trees: round canopies on brown trunks, placed on the ground by the random source
// without reseeding it, so a run's first game always has the same trees.
#include "platform/platform.h"
#include "platform/screen/graphics_screen.h"
#include "scenery/scenery.h"
#include <cmath>

namespace {
constexpr float treeColumns = 639; // x 1 to 639
constexpr float treeRows = 120;    // y 310 to 429
constexpr float firstTreeRow = 310;
constexpr float canopyRadius = 6;
constexpr float trunkHalfWidth = 3;
constexpr float trunkTop = 6; // below the centre: the canopy's bottom row turns brown
constexpr float trunkBottom = 12;
constexpr float trunkColour = 6; // brown
} // namespace

void drawTrees(Platform& platform, float treeColour, float count) {
    GraphicsScreen& graphics = platform.graphics;
    // Counted in double precision: a single-precision counter would stall at 2^24.
    for (double tree = 1; tree <= count; ++tree) {
        const float x = std::floor(platform.random.nextRandom() * treeColumns) + 1;
        const float y = std::floor(platform.random.nextRandom() * treeRows) + firstTreeRow;
        graphics.drawEllipse(x, y, canopyRadius, treeColour);
        // On an earlier canopy the centre has the tree colour already and nothing fills.
        graphics.floodFill(x, y, treeColour, treeColour);
        graphics.fillBox(x - trunkHalfWidth, y + trunkTop, x + trunkHalfWidth, y + trunkBottom,
                         trunkColour);
    }
}
