// Pins the whole day and night landscapes of a run's first game, the scenes of our README
// pictures, by a hash of the 640 x 480 grid of colour numbers and the number of pixels of
// each colour, kept in tests/fixtures/scenes.txt; a changed scene names its first
// differing pixel from tests/fixtures/day.picture and night.picture.
//
// To refresh the fixture after a deliberate change of the picture, run the test once with
// VLORP_REFRESH_FIXTURES=1 in the environment (which rewrites the pictures too) (for example
// `VLORP_REFRESH_FIXTURES=1 ./vlorp_tests --gtest_filter='Scenes.*'`), look at the pictures
// that tools/scene_pictures writes, and commit the rewritten file.
#include "tests/graphics_test_support.h"
#include "tests/picture_fixture.h"
#include "tools/readme_scenes.h"
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace {

std::filesystem::path fixturePath() {
    if (const char* source = std::getenv("VLORP_SOURCE_DIR")) {
        return std::filesystem::path(source) / "tests/fixtures/scenes.txt";
    }
    return std::filesystem::path(__FILE__).parent_path() / "fixtures/scenes.txt";
}

// One line per scene: its name, the hash in hexadecimal, then the count of each colour.
std::string describe(const Scene& scene, std::string* difference = nullptr,
                     std::uint64_t pinnedHash = 0) {
    Platform platform;
    ScriptedHost host(platform);
    drawFirstLandscape(platform, scene);
    if (difference != nullptr) {
        *difference = pictureMismatch(scene.name, platform.graphics, pictureHash(platform.graphics),
                                      pinnedHash);
    }
    std::ostringstream line;
    line << scene.name << ' ' << std::hex << pictureHash(platform.graphics) << std::dec;
    for (int colour = 0; colour < 16; ++colour) {
        line << ' ' << countColour(platform.graphics, static_cast<std::uint8_t>(colour));
    }
    return line.str();
}

std::map<std::string, std::string> readFixture() {
    std::map<std::string, std::string> lines;
    std::ifstream in(fixturePath());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            lines[line.substr(0, line.find(' '))] = line;
        }
    }
    return lines;
}

TEST(Scenes, DayAndNightMatchTheirFixture) {
    const std::array scenes = {dayScene, nightScene};
    if (std::getenv("VLORP_REFRESH_FIXTURES") != nullptr) {
        std::ofstream out(fixturePath());
        out << "# Scene, FNV-1a hash of the colour numbers, pixels of colours 0 to 15.\n"
            << "# Rewritten by tests/graphics_scenes_test.cpp with VLORP_REFRESH_FIXTURES=1.\n";
        for (const Scene& scene : scenes) {
            std::string rewritten;
            out << describe(scene, &rewritten) << '\n';
        }
        ASSERT_TRUE(out.good()) << "cannot write " << fixturePath();
        GTEST_SKIP() << "rewrote " << fixturePath();
    }
    const auto fixture = readFixture();
    ASSERT_FALSE(fixture.empty()) << "no fixture at " << fixturePath();
    for (const Scene& scene : scenes) {
        const auto pinned = fixture.find(scene.name);
        ASSERT_NE(pinned, fixture.end()) << scene.name << " is missing from the fixture";
        const std::string& line = pinned->second;
        const std::size_t hashStart = line.find(' ') + 1;
        const std::uint64_t pinnedHash =
            std::stoull(line.substr(hashStart, line.find(' ', hashStart) - hashStart), nullptr, 16);
        std::string difference;
        EXPECT_EQ(describe(scene, &difference, pinnedHash), line)
            << "the " << scene.name << " scene changed; " << difference;
    }
}

} // namespace
