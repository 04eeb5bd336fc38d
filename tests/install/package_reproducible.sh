#!/bin/bash
# Whether the package build is reproducible: the two builds of package_build.sh, made
# one after the other at different paths, give the same bytes for every .deb, and none
# of their files holds the path it was built at or the day it was built. (The source
# packages keep the permissions of their clones, which the builds' umasks differ in.)
# Usage: package_reproducible.sh WORK_DIR
set -u
source "$(dirname "$0")/support/package.bash"
work=${1:?usage: package_reproducible.sh WORK_DIR}
require_commands dpkg-deb dpkg-parsechangelog cmp
first=$(first_build "$work")
second=$(second_build "$work")
binary_package "$first" >/dev/null

packages=$(cd "$first" && ls *.deb)
for package in $packages; do
    [[ -f "$second/$package" ]] || fail "the second build made no $package"
    cmp "$first/$package" "$second/$package" ||
        fail "$package differs between the builds in $first and $second"
    echo "ok: $package is the same in both builds ($(sha256sum <"$first/$package" | cut -c1-16))"
done

# Byte-identical builds could still share a path or a day; look for them inside. The
# changelog's own day is in the package (the manual page, the AppStream data), so on
# that day the day cannot be told apart and only the paths are looked for.
changelog_day=$(date -u -d "$(dpkg-parsechangelog -l "$first/vlorp/debian/changelog" -S Date)" +%Y-%m-%d)
for build in "$first" "$second"; do
    built=$(stat -c %Y "$build/build.log")
    patterns=(-e "$build")
    if [[ $(date -u -d "@$built" +%Y-%m-%d) != "$changelog_day" ]]; then
        patterns+=(-e "$(date -u -d "@$built" +%Y-%m-%d)" -e "$(LC_ALL=C date -u -d "@$built" '+%b %e %Y')")
    else
        echo "note: $build was built on the changelog's day; looking for its path only"
    fi
    for package in $packages; do
        unpacked=$(mktemp -d)
        dpkg-deb -x "$build/$package" "$unpacked"
        found=$(grep -rlaF "${patterns[@]}" "$unpacked")
        rm -rf "$unpacked"
        [[ -z "$found" ]] || fail "$package holds its build path or day in: ${found//$unpacked/}"
    done
done
echo "ok: no build path or build day in the packages"
