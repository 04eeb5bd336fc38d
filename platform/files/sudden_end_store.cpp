// The hold of a store for a sudden end, handed to the host.
#include "platform/files/sudden_end_store.h"
#include "platform/host.h"
#include <utility>

namespace files {

SuddenEndStore::SuddenEndStore(std::function<void()> store) : store_(std::move(store)) {
    host::holdStoreForSuddenEnd(&store_);
}

SuddenEndStore::~SuddenEndStore() {
    host::holdStoreForSuddenEnd(nullptr);
}

} // namespace files
