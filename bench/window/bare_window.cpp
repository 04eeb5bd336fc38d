// The benchmarks' yardstick: a bare SDL window opened as the game opens its own (the
// surface kept in memory under X11), painted white once, that then only waits for
// events until it is closed or a signal asks it to quit. What it costs is what any SDL
// window costs. Usage: vlorp_bare_window WIDTHxHEIGHT
#include <SDL.h>
#include <cstdio>

namespace {
constexpr int exitBadUsage = 2;
constexpr int exitNoWindow = 1;
} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc != 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: vlorp_bare_window WIDTHxHEIGHT\n");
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
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
