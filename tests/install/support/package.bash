# Shared steps of the Debian package tests: where the package build leaves its two
# builds, the tools a test needs, and commands run as an ordinary user. Source it.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

require_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            fail "$tool is missing (scripts/install-packages.sh --tests installs it)"
    done
}

# The two builds of package_build.sh, each a folder with the sources in vlorp/ and the
# files dpkg-buildpackage writes beside them, at different depths.
first_build() { echo "$1/first"; }
second_build() { echo "$1/second/built/elsewhere"; }

# The binary package's file in a build's folder, or a failure when there is none.
binary_package() {
    local package
    package=$(ls "$1"/vlorp_*_*.deb 2>/dev/null | head -n1)
    [[ -n "$package" ]] || fail "no vlorp_*.deb in $1: run install.package_build first"
    echo "$package"
}

# What runs a command as an ordinary user: nobody when the tests run as root, else the
# user running them. The command's files must be readable by that user.
ORDINARY_USER=()
if [[ $(id -u) -eq 0 ]]; then
    ORDINARY_USER=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
fi
as_ordinary_user() {
    "${ORDINARY_USER[@]}" "$@"
}

# A temporary folder that an ordinary user may read through, removed on exit.
make_open_work_dir() {
    WORK=$(mktemp -d)
    chmod 755 "$WORK"
    trap 'rm -rf "$WORK"' EXIT
}

# A home folder of the ordinary user's own inside the folder.
make_home() {
    mkdir -p "$1"
    [[ $(id -u) -eq 0 ]] && chown nobody:"$(id -gn nobody)" "$1"
    return 0
}
