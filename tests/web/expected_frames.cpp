// Writes what the browser tests compare the page against, from the game run on the
// scripted host: the title screen as the 640 x 400 colour numbers a frame shows (one
// hexadecimal digit a pixel, a row a line), the palette's 16 colours, and the 256
// glyphs of the font, all as one JSON object on standard output.
#include "game/run_state.h"
#include "game/steps.h"
#include "platform/platform.h"
#include "platform/screen/font.h"
#include "platform/scripted/scripted_host.h"
#include "platform/window/frame_conversion.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The colour number of a shown pixel.
int colourNumberOf(std::uint32_t pixel) {
    for (int colour = 0; colour < 16; ++colour) {
        if (window::colourPixel(colour) == pixel) {
            return colour;
        }
    }
    std::fprintf(stderr, "expected_frames: a pixel of no colour: %08x\n", pixel);
    std::exit(1);
}

void printTitleScreen() {
    Platform platform;
    ScriptedHost host(platform);
    Run run(platform);
    try {
        startUp(run); // stops at the title screen: it waits for a key, and none is given
    } catch (const ScriptExhausted&) {
    }
    std::vector<std::uint32_t> pixels(window::textFrameWidth * window::textFrameHeight);
    window::convertTextArea(platform.text.cells(), true,
                            {0, 0, window::textFrameWidth, window::textFrameHeight}, {1, 1},
                            {pixels.data(), window::textFrameWidth, window::textFrameWidth,
                             window::textFrameHeight, 0, 0});
    std::printf("\"titleScreen\": [\n");
    for (int y = 0; y < window::textFrameHeight; ++y) {
        std::printf("\"");
        for (int x = 0; x < window::textFrameWidth; ++x) {
            std::printf("%x", colourNumberOf(pixels[y * window::textFrameWidth + x]));
        }
        std::printf("\"%s\n", y + 1 < window::textFrameHeight ? "," : "");
    }
    std::printf("]");
}

void printPalette() {
    std::printf("\"palette\": [");
    for (int colour = 0; colour < 16; ++colour) {
        const std::uint32_t pixel = window::colourPixel(colour);
        std::printf("%s[%u, %u, %u]", colour > 0 ? ", " : "", (pixel >> 16) & 0xFFu,
                    (pixel >> 8) & 0xFFu, pixel & 0xFFu);
    }
    std::printf("]");
}

void printGlyphs() {
    std::printf("\"glyphs\": [\n");
    for (std::size_t code = 0; code < fontGlyphs.size(); ++code) {
        std::printf("[");
        for (std::size_t line = 0; line < fontGlyphs[code].size(); ++line) {
            std::printf("%s%u", line > 0 ? ", " : "", unsigned{fontGlyphs[code][line]});
        }
        std::printf("]%s\n", code + 1 < fontGlyphs.size() ? "," : "");
    }
    std::printf("]");
}

} // namespace

int main() {
    std::printf("{\n");
    printTitleScreen();
    std::printf(",\n");
    printPalette();
    std::printf(",\n");
    printGlyphs();
    std::printf("\n}\n");
    return 0;
}
