// The pointer: reset, show and status read through one driver call, which decides once
// per run whether a pointing device is there. Without one every call does nothing; a
// call reaches the device only while the host says it is there.
#pragma once
#include "platform/input/input_looks.h"
#include <cstdint>

struct MouseState {
    std::int16_t leftDown = 0;  // -1 while held
    std::int16_t rightDown = 0; // -1 while held
    std::int16_t x = 0;         // 0 to 639
    std::int16_t y = 0;         // 0 to 479
};

// The four words of a driver call; ax carries the function number (0 reset, 1 show,
// 3 buttons and position).
struct DriverWords {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
};

// What the host knows of the real pointer: buttons held now (bit 0 left, bit 1 right,
// bit 2 middle) and the position in pixels of the 640 x 480 grid.
struct PointerDevice {
    std::uint16_t buttons = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    // The reply the device gives to a reset: all bits set when it is there.
    std::uint16_t resetReply = 0xFFFF;
    // Button presses seen anywhere in the window, counting on (it wraps): a click the
    // buttons held now may no longer show.
    std::uint16_t presses = 0;

    bool operator==(const PointerDevice&) const = default;
};

class Mouse {
public:
    explicit Mouse(InputLooks& looks) : looks_(looks) {}

    // The driver call: decides presence on the first call, then does nothing without a
    // device; otherwise carries out the function and fills the words it returns.
    void callDriver(DriverWords& words);
    // Once at start-up: decides presence, hides the pointer.
    void reset();
    // At every launch; showing a shown pointer changes nothing.
    void showPointer();
    // Buttons held now and the newest position; never waits.
    MouseState readStatus();

    // The host keeps this up to date from its events.
    PointerDevice device;
    bool pointerShown() const { return pointerShown_; }
    bool present() const { return driverPresent_; }

private:
    InputLooks& looks_;
    bool driverChecked_ = false;
    bool driverPresent_ = false;
    bool pointerShown_ = false;
};
