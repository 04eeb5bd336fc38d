// A write held for an end that cannot unwind (the display lost): while the hold lives,
// the host makes the held store, once, before such an end, touching neither the display
// nor the window.
#pragma once
#include <functional>

namespace files {

class SuddenEndStore {
public:
    // Holds the store (which must not throw) until destroyed.
    explicit SuddenEndStore(std::function<void()> store);
    ~SuddenEndStore();
    SuddenEndStore(const SuddenEndStore&) = delete;
    SuddenEndStore& operator=(const SuddenEndStore&) = delete;

private:
    std::function<void()> store_;
};

} // namespace files
