// The benchmarks' yardstick: a bare SDL window opened as the game opens its own (the
// surface kept in memory under X11), painted white once, that then only waits for
// events until it is closed or a signal asks it to quit. What it costs is what any SDL
// window costs. Given a number of changes a second as well, it changes the colour of one
// small square that many times a second, pushing only the square: what any SDL window
// costs that shows something changing so often.
// Usage: vlorp_bare_window WIDTHxHEIGHT [CHANGES_A_SECOND]
#include <SDL.h>
#include <cstdio>

namespace {
constexpr int exitBadUsage = 2;
constexpr int exitNoWindow = 1;
} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    int changesPerSecond = 0;
    if (argc < 2 || argc > 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0 ||
        (argc == 3 && (std::sscanf(argv[2], "%d", &changesPerSecond) != 1 ||
                       changesPerSecond <= 0 || changesPerSecond > 1000))) {
        std::fprintf(stderr, "usage: vlorp_bare_window WIDTHxHEIGHT [CHANGES_A_SECOND]\n");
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
        SDL_Rect square{0, 0, 16, 16};
        for (int change = 0;; ++change) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now >= next) {
                const Uint8 level = change % 2 == 0 ? 0 : 255;
                SDL_FillRect(surface, &square, SDL_MapRGB(surface->format, level, level, level));
                SDL_UpdateWindowSurfaceRects(window, &square, 1);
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
