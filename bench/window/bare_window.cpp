// The benchmarks' yardstick: a bare SDL window opened as the game opens its own (the
// surface kept in memory under X11), painted white once, that then only waits for
// events until it is closed or a signal asks it to quit. What it costs is what any SDL
// window costs. Given a number of changes a second as well, it changes the colour of one
// small square that many times a second, pushing only the square: what any SDL window
// costs that shows something changing so often. Given "stars" after that, each change
// fills what a phase of the game's star frame changes instead (the ink lines of its top
// and bottom rows across the whole picture, and 16 cells of its sides), pushed as one
// list: what any SDL window costs to show that change, with no drawing of its own.
// Usage: vlorp_bare_window WIDTHxHEIGHT [CHANGES_A_SECOND [stars]]
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int exitBadUsage = 2;
constexpr int exitNoWindow = 1;

// The star frame's text screen: 80 x 25 cells of 8 x 16 pixels shown over the whole
// window; a star's glyph has ink on lines 5 to 9 of its cell.
constexpr int textWidth = 640;
constexpr int textHeight = 400;
constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int inkTop = 5;
constexpr int inkBottom = 10;
constexpr int firstSideRow = 2;
constexpr int lastSideRow = 21;
constexpr int bottomRow = 22;
constexpr int phases = 5;

// The part of the text screen from (left, top) to (right, bottom) in window pixels.
SDL_Rect inWindow(int left, int top, int right, int bottom, int width, int height) {
    const int x = left * width / textWidth;
    const int y = top * height / textHeight;
    return {x, y, (right * width + textWidth - 1) / textWidth - x,
            (bottom * height + textHeight - 1) / textHeight - y};
}

// What a phase of the star frame changes: the ink lines of rows 1 and 22, and in
// columns 1 and 80 the cells of the rows a star leaves and enters.
std::vector<SDL_Rect> starPhaseAreas(int phase, int width, int height) {
    std::vector<SDL_Rect> areas;
    for (const int row : {1, bottomRow}) {
        const int top = (row - 1) * cellHeight;
        areas.push_back(inWindow(0, top + inkTop, textWidth, top + inkBottom, width, height));
    }
    for (int row = firstSideRow; row <= lastSideRow; ++row) {
        if ((phase + row) % phases > 1) {
            continue;
        }
        const int top = (row - 1) * cellHeight;
        for (const int left : {0, textWidth - cellWidth}) {
            areas.push_back(
                inWindow(left, top + inkTop, left + cellWidth, top + inkBottom, width, height));
        }
    }
    return areas;
}
} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    int changesPerSecond = 0;
    if (argc < 2 || argc > 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0 ||
        (argc >= 3 && (std::sscanf(argv[2], "%d", &changesPerSecond) != 1 ||
                       changesPerSecond <= 0 || changesPerSecond > 1000)) ||
        (argc == 4 && std::strcmp(argv[3], "stars") != 0)) {
        std::fprintf(stderr, "usage: vlorp_bare_window WIDTHxHEIGHT [CHANGES_A_SECOND [stars]]\n");
        return exitBadUsage;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vlorp_bare_window: %s\n", SDL_GetError());
        return exitNoWindow;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "vlorp_bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return exitNoWindow;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    if (changesPerSecond == 0) {
        while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                SDL_UpdateWindowSurface(window);
            }
        }
    } else {
        const Uint64 ticksPerChange = SDL_GetPerformanceFrequency() / changesPerSecond;
        Uint64 next = SDL_GetPerformanceCounter() + ticksPerChange;
        const bool stars = argc == 4;
        std::vector<SDL_Rect> areas{{0, 0, 16, 16}};
        int phase = 0;
        for (int change = 0;; ++change) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now >= next) {
                const Uint8 level = change % 2 == 0 ? 0 : 255;
                if (stars) {
                    phase = phase % phases + 1;
                    areas = starPhaseAreas(phase, width, height);
                }
                SDL_FillRects(surface, areas.data(), static_cast<int>(areas.size()),
                              SDL_MapRGB(surface->format, level, level, level));
                SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
                next += ticksPerChange;
                continue;
            }
            const int wait =
                static_cast<int>((next - now) * 1000 / SDL_GetPerformanceFrequency()) + 1;
            if (SDL_WaitEventTimeout(&event, wait) != 0 && event.type == SDL_QUIT) {
                break;
            }
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
