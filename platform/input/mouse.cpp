// The pointer's three driver functions through the one driver call, which decides on
// its first call whether a pointing device is there and answers a reset.
#include "platform/input/mouse.h"
#include "platform/host.h"

namespace {
constexpr std::uint16_t resetFunction = 0;
constexpr std::uint16_t showFunction = 1;
constexpr std::uint16_t statusFunction = 3;
constexpr std::uint16_t leftButton = 1 << 0;
constexpr std::uint16_t rightButton = 1 << 1;
constexpr std::int16_t held = -1;
} // namespace

void Mouse::callDriver(DriverWords& words) {
    const bool deciding = !driverChecked_;
    if (driverChecked_ && !driverPresent_) {
        return;
    }
    // The host tells at every call whether the device is there to reach; a first call
    // it is not there for decides that the run has none.
    if (!host::pointerAvailable()) {
        if (deciding) {
            driverPresent_ = false;
            driverChecked_ = true;
        }
        return;
    }
    if (words.ax == statusFunction) {
        host::poll(); // the newest buttons and position
    }
    // The call reads what the host keeps of the device.
    looks_.look(words.ax == statusFunction ? LookKind::pointerStatus : LookKind::pointerCall);
    switch (words.ax) {
    case resetFunction:
        pointerShown_ = false;
        words.ax = device.resetReply;
        break;
    case showFunction:
        pointerShown_ = true;
        break;
    case statusFunction:
        words.bx = device.buttons;
        words.cx = static_cast<std::uint16_t>(device.x);
        words.dx = static_cast<std::uint16_t>(device.y);
        break;
    default:
        break;
    }
    if (deciding) {
        driverPresent_ = words.ax != 0;
        driverChecked_ = true;
    }
}

void Mouse::reset() {
    DriverWords words;
    words.ax = resetFunction;
    callDriver(words);
}

void Mouse::showPointer() {
    DriverWords words;
    words.ax = showFunction;
    callDriver(words);
}

MouseState Mouse::readStatus() {
    DriverWords words;
    words.ax = statusFunction;
    callDriver(words);
    MouseState state;
    state.leftDown = (words.bx & leftButton) != 0 ? held : 0;
    state.rightDown = (words.bx & rightButton) != 0 ? held : 0;
    state.x = static_cast<std::int16_t>(words.cx);
    state.y = static_cast<std::int16_t>(words.dx);
    return state;
}
