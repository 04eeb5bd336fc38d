// busyWait and the phases on absolute deadlines: each wait moves its deadline on and lets
// the host sleep until then.
#include "platform/time_and_chance/pacing.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double longestWait = 366.0 * 24 * 3600 * 1e9;
constexpr host::Nanoseconds oneSecond = 1'000'000'000;
} // namespace

void Pacer::busyWait(double passes) {
    const host::Nanoseconds now = host::now();
    if (deadline_ < now - maxLag) {
        deadline_ = now;
    }
    if (passes > 0) {
        // A wait beyond a year is as good as forever, and keeps the deadline in range.
        const double nanoseconds = std::min(passes * passDuration, longestWait);
        const auto length = static_cast<host::Nanoseconds>(std::llround(nanoseconds));
        deadline_ += length;
        asked_ = std::min(asked_, std::numeric_limits<host::Nanoseconds>::max() - length) + length;
    }
    host::waitUntil(deadline_);
}

void Pacer::startPhases(int phasesPerSecond) {
    phasesStart_ = host::now();
    phasesDone_ = 0;
    phasesPerSecond_ = std::max(phasesPerSecond, 1);
}

void Pacer::waitForNextPhase() {
    ++phasesDone_;
    const host::Nanoseconds due = phasesStart_ + phasesDone_ * oneSecond / phasesPerSecond_;
    const host::Nanoseconds now = host::now();
    if (due + oneSecond / phasesPerSecond_ < now) {
        phasesStart_ = now;
        phasesDone_ = 0;
        return;
    }
    host::waitUntil(due);
}
