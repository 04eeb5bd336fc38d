// The game's pauses, each in one place: its count of busyWait passes and how the CPU
// factor (1, or 1000 after the answer "1") enters it. The flight's frame wait and the
// explosion's pacing are here too.
#pragma once
#include <cmath>

// How a pause takes the CPU factor: not at all, added to the count, or multiplied.
enum class CpuScaling { none, added, multiplied };

struct Pause {
    double passes;
    CpuScaling scaling;
};

// The passes a pause lasts with this CPU factor.
constexpr double pausePasses(Pause pause, float cpuFactor) {
    switch (pause.scaling) {
    case CpuScaling::none:
        break;
    case CpuScaling::added:
        return cpuFactor + pause.passes;
    case CpuScaling::multiplied:
        return cpuFactor * pause.passes;
    }
    return pause.passes;
}

// Start-up: after the title files are read, and for each colour of the colour test.
inline constexpr Pause pauseAfterTitleFiles{1000, CpuScaling::none};
inline constexpr Pause pausePerTestColour{200, CpuScaling::none};

// The challenge ladder and the end of the program.
inline constexpr Pause pauseBeforeChallengeText{4800, CpuScaling::none};
inline constexpr Pause pauseBeforeLordCeremony{4800, CpuScaling::added};
inline constexpr Pause pauseAfterLordMessage{5000, CpuScaling::added};
inline constexpr Pause pauseBeforeKingCeremony{4800, CpuScaling::added};
inline constexpr Pause pauseAtExit{20, CpuScaling::multiplied};

// Each ring of the explosion, growing and shrinking alike.
inline constexpr Pause pausePerExplosionRing{10, CpuScaling::added};

// A flight frame: a counter runs from 0 up to speed x CPU factor inclusive.
inline double framePasses(float speed, float cpuFactor) {
    return std::floor(speed * cpuFactor) + 1;
}
