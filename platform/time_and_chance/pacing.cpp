// busyWait on an absolute deadline: each wait moves the deadline on by its passes and
// lets the host sleep until then, so rounding never accumulates.
#include "platform/time_and_chance/pacing.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double longestWait = 366.0 * 24 * 3600 * 1e9;
}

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
