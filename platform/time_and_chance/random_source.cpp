// The 24-bit generator: a linear congruential step, and stirring that keeps the low byte.
#include "platform/time_and_chance/random_source.h"
#include <bit>
#include <cstdint>

void RandomSource::randomize(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto w3 = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
    const auto w2 = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
    state_ = ((w2 ^ w3) << 8) | (state_ & 0xFF);
}

float RandomSource::nextRandom() {
    state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * multiplier + increment) % modulus);
    return static_cast<float>(state_) / static_cast<float>(modulus);
}
