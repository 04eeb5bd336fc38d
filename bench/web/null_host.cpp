// A host for timing the game's code in the browser without Asyncify: the page's clock,
// and waits, pumps and presents that do nothing.
#include "platform/host.h"
#include <emscripten.h>

namespace host {

Nanoseconds now() {
    return static_cast<Nanoseconds>(emscripten_get_now() * 1e6);
}
void waitUntil(Nanoseconds) {}
void waitForInput() {}
void poll() {}
void pollKeys() {}
void drawn() {}
LocalTime localTime() {
    return {};
}
bool pointerAvailable() {
    return false;
}
bool graphicsModeAvailable() {
    return true;
}
bool blinkAvailable() {
    return true;
}
void beep() {}
void makeTitleFilesDurable() {}
void holdStoreForSuddenEnd(const std::function<void()>*) {}

} // namespace host
