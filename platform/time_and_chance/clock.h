// The time of day in seconds since midnight, with hundredths.
#pragma once

class Clock {
public:
    // ((hours x 60 + minutes) x 60 + seconds) x 100 + hundredths, over 100.
    float secondsSinceMidnight() const;
};
