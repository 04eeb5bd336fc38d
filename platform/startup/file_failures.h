// The start-up reads and writes its files through the file service, whose failures are
// the game's PlatformError; the start-up tells them as its own DesktopError, so that its
// callers catch one kind.
#pragma once
#include "platform/errors.h"
#include "platform/startup/environment.h"

namespace desktop {

// Runs the file service's operation and returns what it returns.
template <typename Operation>
auto throughFileService(Operation&& operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (const PlatformError& error) {
        throw DesktopError(error.what());
    }
}

} // namespace desktop
