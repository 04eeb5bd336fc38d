// Build-time tool: turns the 8 x 16 BDF font into a C++ table of 256 glyphs,
// so the game needs no font file when it runs. Usage: bdf_to_glyphs in.bdf out.cpp
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bdf_to_glyphs in.bdf out.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "bdf_to_glyphs: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::array<std::array<unsigned, 16>, 256> glyphs{};
    std::string line;
    int encoding = -1;
    int row = -1;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "ENCODING") {
            words >> encoding;
        } else if (keyword == "BITMAP") {
            row = 0;
        } else if (keyword == "ENDCHAR") {
            row = -1;
            encoding = -1;
        } else if (row >= 0 && row < 16 && encoding >= 0 && encoding < 256) {
            glyphs[encoding][row++] = static_cast<unsigned>(std::stoul(keyword, nullptr, 16));
        }
    }
    glyphs[0] = {}; // code 0 is drawn as a blank
    std::ofstream out(argv[2]);
    out << "// Generated from the Terminus 8x16 bold code page 437 font (SIL OFL 1.1).\n"
           "#include \"platform/screen/font.h\"\n\n"
           "const std::array<Glyph, 256> fontGlyphs = {{\n";
    for (const auto& glyph : glyphs) {
        out << "    {{";
        for (int r = 0; r < 16; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", glyph[r] & 0xFF);
            out << hex << (r < 15 ? ", " : "");
        }
        out << "}},\n";
    }
    out << "}};\n";
    return out ? 0 : 1;
}
