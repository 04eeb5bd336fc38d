// The parts of the process environment the desktop start-up reads: the home folder,
// the XDG base folders and the pictures folder. Tests make their own; main takes the
// process's.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace desktop {

struct Environment {
    std::string home;           // $HOME
    std::string xdgDataHome;    // $XDG_DATA_HOME, empty when unset
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME, empty when unset
    std::string xdgPicturesDir; // $XDG_PICTURES_DIR, empty when unset
};

// A folder the start-up needs that cannot be named or made; what() says which and why.
struct DesktopError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The environment of this process.
Environment processEnvironment();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; throws DesktopError
// when neither can be named.
std::filesystem::path dataHome(const Environment& environment);
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; the same failure.
std::filesystem::path configHome(const Environment& environment);

} // namespace desktop
