// The 24-bit generator: a linear congruential step, and stirring that keeps the low byte.
#include "platform/time_and_chance/random_source.h"
#include <cstdint>
#include <cstring>

void RandomSource::randomize(double x) {
    std::uint64_t bits = 0; // the double's own bits (the browser's library has no bit_cast)
    static_assert(sizeof bits == sizeof x);
    std::memcpy(&bits, &x, sizeof bits);
    const auto w3 = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
    const auto w2 = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
    state_ = ((w2 ^ w3) << 8) | (state_ & 0xFF);
}

float RandomSource::nextRandom() {
    state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * multiplier + increment) % modulus);
    return static_cast<float>(state_) / static_cast<float>(modulus);
}
