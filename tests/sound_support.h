// Measuring rendered sound as a listener's tool would: the runs of tone between
// silences, and each run's frequency from its rising zero crossings.
#pragma once
#include "platform/sound/music_player.h"
#include "platform/sound/music_timing.h"
#include <algorithm>
#include <cstdint>
#include <vector>

struct ToneRun {
    std::int64_t start = 0;
    std::int64_t length = 0;
    double hertz = 0.0;
};

// The frequency of a run of square wave from its rising zero crossings, interpolated.
inline double measureHertz(const std::vector<float>& s, std::int64_t start, std::int64_t length) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::int64_t i = start + 1; i < start + length; ++i) {
        const float a = s[static_cast<std::size_t>(i - 1)];
        const float b = s[static_cast<std::size_t>(i)];
        if (a < 0.0f && b >= 0.0f) {
            const double at = static_cast<double>(i - 1) + a / (a - b);
            if (crossings == 0) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    return (crossings - 1) * music::sampleRate / (last - first);
}

// The runs of sound, each ended by a silence of at least minimumGap samples.
inline std::vector<ToneRun> toneRuns(const std::vector<float>& s, std::int64_t minimumGap = 8) {
    std::vector<ToneRun> runs;
    std::int64_t i = 0;
    const auto n = static_cast<std::int64_t>(s.size());
    while (i < n) {
        while (i < n && s[static_cast<std::size_t>(i)] == 0.0f) {
            ++i;
        }
        if (i == n) {
            break;
        }
        const std::int64_t start = i;
        std::int64_t lastSound = i;
        while (i < n && i - lastSound < minimumGap) {
            if (s[static_cast<std::size_t>(i)] != 0.0f) {
                lastSound = i;
            }
            ++i;
        }
        const std::int64_t length = lastSound + 1 - start;
        runs.push_back({start, length, measureHertz(s, start, length)});
    }
    return runs;
}
