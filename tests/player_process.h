// Runs part of a title-file test in a child process: as an ordinary player (the user
// nobody when the tests run as root, for whom permissions do not bite; else the user
// running them), or stopped by SIGKILL part way through.
#pragma once
#include "platform/errors.h"
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

// How the child ended.
enum class ChildEnd { succeeded, failedWithPlatformError, failedOtherwise, killed };

inline const char* describe(ChildEnd end) {
    switch (end) {
    case ChildEnd::succeeded:
        return "succeeded";
    case ChildEnd::failedWithPlatformError:
        return "failed with PlatformError";
    case ChildEnd::failedOtherwise:
        return "failed otherwise";
    case ChildEnd::killed:
        return "was killed";
    }
    return "?";
}

inline void PrintTo(ChildEnd end, std::ostream* out) {
    *out << describe(end);
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

struct PlayerIds {
    uid_t user;
    gid_t group;
};

// The user and group the player's part runs as.
inline PlayerIds playerIds() {
    if (!runningAsRoot()) {
        return {::geteuid(), ::getegid()};
    }
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    return {nobody != nullptr ? nobody->pw_uid : 65534,
            nogroup != nullptr ? nogroup->gr_gid : 65534};
}

// Gives the folder and everything in it to the player; a file that cannot be given
// stops the test, whose permissions would otherwise not be the ones it means.
inline void handToPlayer(const std::filesystem::path& folder) {
    if (!runningAsRoot()) {
        return;
    }
    const PlayerIds player = playerIds();
    const auto hand = [&](const std::filesystem::path& path) {
        if (::lchown(path.c_str(), player.user, player.group) != 0) {
            throw std::system_error(errno, std::generic_category(), "lchown " + path.string());
        }
    };
    hand(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        hand(entry.path());
    }
}

// Runs body in a child process, as the player when asPlayer is set, and tells how it
// ended. The child never returns into the test program.
inline ChildEnd runInChild(bool asPlayer, const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (asPlayer && runningAsRoot()) {
            const PlayerIds player = playerIds();
            if (::setgroups(1, &player.group) != 0 ||
                ::setresgid(player.group, player.group, player.group) != 0 ||
                ::setresuid(player.user, player.user, player.user) != 0) {
                ::_exit(3);
            }
        }
        int status = 0;
        try {
            body();
        } catch (const PlatformError&) {
            status = 1;
        } catch (...) {
            status = 2;
        }
        ::_exit(status);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return ChildEnd::failedOtherwise;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return ChildEnd::killed;
    }
    if (!WIFEXITED(status)) {
        return ChildEnd::failedOtherwise;
    }
    switch (WEXITSTATUS(status)) {
    case 0:
        return ChildEnd::succeeded;
    case 1:
        return ChildEnd::failedWithPlatformError;
    default:
        return ChildEnd::failedOtherwise;
    }
}
