// Where the 4:3 picture stands in a window of any size, and how window points map to
// pixels of the 640 x 480 grid. The picture is as large as fits, centred, with
// black bars beside or above and below it.
#pragma once

namespace window {

inline constexpr int gridWidth = 640;
inline constexpr int gridHeight = 480;

// A rectangle of window points (or of output pixels, for the renderer).
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest 4:3 picture that fits in the window, centred.
PictureRect fitPicture(int windowWidth, int windowHeight);

// A pixel of the grid that a window point falls on.
struct GridPoint {
    int x = 0;           // 0 to 639, clamped
    int y = 0;           // 0 to 479, clamped
    bool inside = false; // whether the point lies on the picture rather than on the bars
};

// Maps a window point to the grid, clamping points on the bars to the nearest edge.
GridPoint windowToGrid(const PictureRect& picture, int windowX, int windowY);

// How many times the base image is enlarged, in whole multiples, before the last smooth
// step to the picture: the smallest multiples that cover the picture, at least 1.
struct WholeScale {
    int x = 1;
    int y = 1;
};
WholeScale wholeScaleFor(const PictureRect& picture, int baseWidth, int baseHeight);

// The part of the picture that shows an area of a base image enlarged to the picture:
// the area's image with one point more on every side for the smoothing, within the
// picture. The area is in base image pixels.
PictureRect areaInPicture(const PictureRect& picture, int baseWidth, int baseHeight,
                          const PictureRect& area);

// The size a new window opens at: the largest whole multiple of 640 x 480 that fits in
// the usable area of the desktop, at least 1.
int largestWindowMultiple(int usableWidth, int usableHeight);

// The enlargement of the pointer's arrow for a picture of this size, at least 1.
int pointerScale(const PictureRect& picture);

} // namespace window
