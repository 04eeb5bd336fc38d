// The folder of the title files between the game's file operations and IndexedDB: each
// sync runs in the page while the game gives the browser its turn, and reports back.
#include "platform/web/title_storage.h"
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/web/web_page.h"
#include "titles/title_files.h"
#include <emscripten.h>
#include <filesystem>
#include <string>
#include <system_error>

// clang-format off
EM_JS(void, jsMountTitleFolder, (const char* folder), {
    vlorpPage.mountStorage(UTF8ToString(folder));
});
EM_JS(void, jsStartSync, (int load), {
    vlorpPage.startSync(load !== 0);
});
EM_JS(int, jsSyncOutcome, (), {
    return vlorpPage.syncOutcome();
});
// clang-format on

namespace {

constexpr const char* titleFolder = "/vlorp";
constexpr const char* shippedFolder = "/shipped";
constexpr int syncPollMilliseconds = 5;
// A storage that has not answered in this long counts as failed (a transaction the
// browser aborted may never report back).
constexpr host::Nanoseconds longestSync = 10'000'000'000;

enum class SyncOutcome { running = 0, done = 1, failed = 2 };

SyncOutcome sync(bool load) {
    jsStartSync(load ? 1 : 0);
    const host::Nanoseconds giveUp = host::now() + longestSync;
    for (;;) {
        const auto outcome = static_cast<SyncOutcome>(jsSyncOutcome());
        if (outcome != SyncOutcome::running) {
            return outcome;
        }
        if (host::now() > giveUp) {
            return SyncOutcome::failed;
        }
        page::sleep(syncPollMilliseconds);
    }
}

} // namespace

namespace titleStorage {

bool opened = false;

void open() {
    namespace fs = std::filesystem;
    opened = true;
    jsMountTitleFolder(titleFolder);
    const bool stored = sync(true) == SyncOutcome::done;
    bool seeded = false;
    for (const char* name : {lordFile, kingFile}) {
        const fs::path file = fs::path(titleFolder) / name;
        std::error_code error;
        if (!fs::exists(file, error)) {
            fs::copy_file(fs::path(shippedFolder) / name, file, error);
            seeded = true;
        }
    }
    if (stored && seeded) {
        sync(false); // keeping the first copies is worth trying; a failure shows at a write
    }
    fs::current_path(titleFolder);
}

void makeDurable() {
    if (!opened) {
        return; // a replay's title files live in its own folder, in memory
    }
    if (sync(false) != SyncOutcome::done) {
        throw PlatformError("cannot store the title files in the browser");
    }
}

} // namespace titleStorage
