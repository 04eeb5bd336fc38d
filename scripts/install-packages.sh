#!/usr/bin/env bash
# Installs the Debian packages VLORP needs that this machine lacks: the build tools and
# SDL and libpng for the game, with "--web" emscripten for the page, with "--package" what
# dpkg-buildpackage needs (the Build-Depends of debian/control), and with "--tests" also
# GoogleTest, Google Benchmark, the real-window and real-desktop test tools, the Debian
# package's build tools (debhelper, git) and its checkers (lintian, hardening-check from
# devscripts), the validators of the installed files, and emscripten and Chromium for the
# page's tests (and node's npm when the machine has none). Uses sudo only when not root.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libpng-dev)
web_packages=(emscripten node-acorn binaryen)
if [ "${1:-}" = "--web" ]; then
    packages+=("${web_packages[@]}")
fi
if [ "${1:-}" = "--package" ]; then
    packages+=(debhelper dpkg-dev libgtest-dev)
fi
if [ "${1:-}" = "--tests" ]; then
    packages+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils
        libxfixes-dev)
    # The Debian package's build and its checkers, and the installed files' validators.
    packages+=(debhelper dpkg-dev git lintian devscripts)
    packages+=(desktop-file-utils appstream man-db file)
    # The real-desktop tests: a window manager, a Wayland compositor and its screenshot
    # tool, and a sound server with its recording tools.
    packages+=(openbox wmctrl sway grim dbus-daemon pipewire pipewire-pulse wireplumber
        pulseaudio-utils python3)
    # The page and its tests in a real browser.
    packages+=("${web_packages[@]}" chromium)
    command -v npm >/dev/null || packages+=(npm)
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
