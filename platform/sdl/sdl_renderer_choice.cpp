// Asks a hidden OpenGL window who draws it, and prefers the software renderer when the
// answer is one of Mesa's processor rasterizers.
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/sdl_resources.h"
#include <array>
#include <string_view>

namespace {
constexpr unsigned glRendererName = 0x1F01; // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

constexpr std::array<std::string_view, 4> processorRasterizers = {"llvmpipe", "softpipe", "swrast",
                                                                  "Software Rasterizer"};

bool openGlRunsOnProcessor() {
    SdlOwned<SDL_Window> probe(
        SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (probe == nullptr) {
        return false; // no OpenGL at all: SDL picks its software renderer by itself
    }
    SDL_GLContext context = SDL_GL_CreateContext(probe.get());
    if (context == nullptr) {
        return false;
    }
    bool onProcessor = false;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString != nullptr) {
        if (const unsigned char* name = getString(glRendererName); name != nullptr) {
            const std::string_view renderer(reinterpret_cast<const char*>(name));
            for (const std::string_view rasterizer : processorRasterizers) {
                onProcessor = onProcessor || renderer.find(rasterizer) != std::string_view::npos;
            }
        }
    }
    SDL_GL_DeleteContext(context);
    return onProcessor;
}
} // namespace

void chooseRenderer() {
    if (openGlRunsOnProcessor()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The software renderer's window surface through X's shared memory, not through
        // an emulated OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}
