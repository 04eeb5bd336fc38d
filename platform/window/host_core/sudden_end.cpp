// The store the game holds for an end without unwinding, for the window and the page
// alike, and that end.
#include "platform/window/host_core/sudden_end.h"
#include "platform/host.h"
#include <atomic>
#include <cstdlib>

namespace {
std::atomic<const std::function<void()>*> heldStore{nullptr};
} // namespace

void host::holdStoreForSuddenEnd(const std::function<void()>* store) {
    heldStore.store(store);
}

void endSuddenly() {
    if (const std::function<void()>* store = heldStore.exchange(nullptr)) {
        (*store)();
    }
    std::_Exit(0);
}
