// The 24-bit linear congruential generator of the game, stirred with clock readings.
#pragma once
#include <cstdint>

class RandomSource {
public:
    static constexpr std::uint32_t startState = 0x050000;
    static constexpr std::uint32_t multiplier = 0xFD43FD;
    static constexpr std::uint32_t increment = 0xC39EC3;
    static constexpr std::uint32_t modulus = 1u << 24;

    // Replaces bits 8 to 23 of the state by the XOR of the two top 16-bit words of x
    // taken as a double; bits 0 to 7 stay.
    void randomize(double x);
    // A uniform number in [0, 1), a multiple of 2^-24.
    float nextRandom();

    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = startState;
};
