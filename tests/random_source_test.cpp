// The random source against states worked out from its formula, written here as
// literals:
//   a draw:   state = (state x 0xFD43FD + 0xC39EC3) mod 2^24, giving state / 2^24;
//   stirring: state = ((w2 XOR w3) << 8) | (state AND 0xFF), where w3 is bits 48 to 63
//             and w2 bits 32 to 47 of x taken as an IEEE double.
// From the start state 0x050000, the first draw is 0x050000 x 0xFD43FD = 0xF10000 (mod
// 2^24; only 5 x 0xFD = 0x4F1 reaches the top byte), plus 0xC39EC3: 0x1B49EC3, so 0xB49EC3.
#include "platform/time_and_chance/random_source.h"
#include <cstdint>
#include <gtest/gtest.h>

namespace {

constexpr float twoTo24 = 16777216.0F;

TEST(RandomSource, TheFirstDrawsFromTheStartStateAreTheFormulasStates) {
    const std::uint32_t states[] = {0xB49EC3, 0x888E7A, 0x945B55, 0x4A20C4, 0x4D4C77, 0xC6555E};
    RandomSource random;
    EXPECT_EQ(random.state(), 0x050000u);
    for (const std::uint32_t state : states) {
        const float drawn = random.nextRandom();
        EXPECT_EQ(random.state(), state);
        EXPECT_EQ(drawn, static_cast<float>(state) / twoTo24) << "the state over 2^24, exactly";
    }
}

TEST(RandomSource, StirringTakesTheTopWordsOfTheDoubleAndKeepsTheLowByte) {
    const struct {
        const char* label;
        int drawsBefore; // from the start state: 0 (low byte 0x00) or 1 (low byte 0xC3)
        double x;
        std::uint32_t state;
    } cases[] = {
        {"1.0 is 0x3FF0 0000 ...", 0, 1.0, 0x3FF000},
        {"-1.0 is 0xBFF0 0000 ...", 0, -1.0, 0xBFF000},
        {"12345.67 is 0x40C8 1CD5 ...: 0x40C8 XOR 0x1CD5 = 0x5C1D", 0, 12345.67, 0x5C1D00},
        {"noon, 43200.0, is 0x40E5 1800 ...: 0x58E5 over the low byte 0xC3", 1, 43200.0, 0x58E5C3},
    };
    for (const auto& c : cases) {
        RandomSource random;
        for (int draw = 0; draw < c.drawsBefore; ++draw) {
            random.nextRandom();
        }
        random.randomize(c.x);
        EXPECT_EQ(random.state(), c.state) << c.label;
    }
    RandomSource random;
    random.nextRandom();
    random.randomize(43200.0);
    EXPECT_EQ(random.nextRandom(), static_cast<float>(0x77B97A) / twoTo24)
        << "the draw after stirring goes on from the stirred state";
}

} // namespace
