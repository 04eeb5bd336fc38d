// The XDG base folders, from the variables or their defaults under the home folder.
#include "platform/startup/environment.h"
#include <cstdlib>

namespace desktop {

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path baseFolder(const std::string& given, const Environment& environment,
                                 const char* underHome, const char* what) {
    // A relative path in an XDG variable is invalid and ignored.
    if (!given.empty() && std::filesystem::path(given).is_absolute()) {
        return given;
    }
    if (environment.home.empty() || !std::filesystem::path(environment.home).is_absolute()) {
        throw DesktopError(std::string("cannot name the ") + what +
                           " folder: HOME is not set to an absolute path");
    }
    return std::filesystem::path(environment.home) / underHome;
}
} // namespace

Environment processEnvironment() {
    return Environment{variable("HOME"), variable("XDG_DATA_HOME"), variable("XDG_CONFIG_HOME"),
                       variable("XDG_PICTURES_DIR")};
}

std::filesystem::path dataHome(const Environment& environment) {
    return baseFolder(environment.xdgDataHome, environment, ".local/share", "data");
}

std::filesystem::path configHome(const Environment& environment) {
    return baseFolder(environment.xdgConfigHome, environment, ".config", "settings");
}

} // namespace desktop
