#!/bin/bash
# Builds the Debian package of the build with cpack -G DEB, in a temporary folder, and
# checks it: dpkg-deb reads it, its Depends name the SDL2 runtime and no package of the
# build (no -dev package, no compiler), it holds the game, the menu entry, the icon and
# the manual page under /usr, and lintian at its default level reports no error.
# Usage: debian_package.sh BUILD_DIR
set -u
build=$(realpath "${1:?usage: debian_package.sh BUILD_DIR}")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian fakeroot; do
    command -v "$tool" >/dev/null || fail "$tool is missing (install dpkg-dev, lintian, fakeroot)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) ||
    fail "cpack -G DEB: $(cat "$work/cpack.log")"
package=$(ls "$work"/vlorp_*.deb 2>/dev/null | head -n1)
[[ -n "$package" ]] || fail "cpack made no vlorp_*.deb: $(cat "$work/cpack.log")"
echo "ok: cpack made $(basename "$package")"

dpkg-deb --field "$package" Package Version Section >"$work/fields" || fail "dpkg-deb cannot read it"
grep -qx 'Package: vlorp' "$work/fields" && grep -qx 'Version: 1.6' "$work/fields" &&
    grep -qx 'Section: games' "$work/fields" || fail "control fields: $(cat "$work/fields")"
depends=$(dpkg-deb --field "$package" Depends)
[[ "$depends" == *libsdl2-2.0-0* ]] || fail "Depends lacks the SDL2 runtime: $depends"
if grep -qE -- '-dev\b|\bg\+\+|\bgcc\b|cmake|googletest|libgtest|libbenchmark' <<<"$depends"; then
    fail "Depends names a package of the build: $depends"
fi
echo "ok: Depends: $depends"

dpkg-deb --contents "$package" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/games/vlorp ./usr/share/applications/org.vlorp.Vlorp.desktop \
    ./usr/share/metainfo/org.vlorp.Vlorp.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/vlorp.png \
    ./usr/share/man/man6/vlorp.6.gz ./usr/share/vlorp/demi.hi ./usr/share/vlorp/god.hi \
    ./usr/share/doc/vlorp/copyright ./usr/share/doc/vlorp/changelog.gz; do
    grep -qx -- "$file" "$work/contents" || fail "the package lacks $file"
done
if grep -vE '^\./usr(/|$)' "$work/contents" | grep -q .; then
    fail "the package holds files outside /usr: $(grep -vE '^\./usr(/|$)' "$work/contents")"
fi
echo "ok: the package holds the game and its desktop files under /usr"

lintian --fail-on error "$package" >"$work/lintian.txt" 2>&1 ||
    fail "lintian reports errors: $(cat "$work/lintian.txt")"
echo "ok: lintian reports no error"
cat "$work/lintian.txt"
