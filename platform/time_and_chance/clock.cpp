// The time of day as the host reports it, turned into seconds since midnight.
#include "platform/time_and_chance/clock.h"
#include "platform/host.h"

float Clock::secondsSinceMidnight() const {
    const host::LocalTime t = host::localTime();
    const int hundredths = ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
    return static_cast<float>(hundredths / 100.0);
}
