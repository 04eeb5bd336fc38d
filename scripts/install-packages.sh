#!/usr/bin/env bash
# Installs the Debian packages VLORP needs that this machine lacks: the build tools and
# SDL and libpng for the game, and with "--tests" also GoogleTest, Google Benchmark, the
# real-window and real-desktop test tools and the validators of the installed files and
# the Debian package. Uses sudo only when not root.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libpng-dev)
if [ "${1:-}" = "--tests" ]; then
    packages+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils)
    # The installed files' and the package's validators.
    packages+=(desktop-file-utils appstream man-db lintian dpkg-dev fakeroot file)
    # The real-desktop tests: a window manager, a Wayland compositor and its screenshot
    # tool, and a sound server with its recording tools.
    packages+=(openbox wmctrl sway grim dbus-daemon pipewire pipewire-pulse wireplumber
        pulseaudio-utils python3)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
