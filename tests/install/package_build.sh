#!/bin/bash
# Builds VLORP's source and binary packages the way Debian builds them: dpkg-buildpackage
# -us -uc (which runs the unit tests) in a fresh clone of the committed HEAD, twice, one
# build after the other, at two different paths and with a different time zone, locale,
# umask and number of jobs, for the reproducibility test to compare. Each build must
# compile without a warning. The other package tests read the builds from WORK_DIR.
# Usage: package_build.sh SOURCE_DIR WORK_DIR
set -u
source "$(dirname "$0")/support/package.bash"
source_dir=$(realpath "${1:?usage: package_build.sh SOURCE_DIR WORK_DIR}")
work=${2:?usage: package_build.sh SOURCE_DIR WORK_DIR}
require_commands git dpkg-buildpackage dh dpkg-checkbuilddeps

git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null ||
    skip "$source_dir is not a git checkout: the package is built from a clone"
commit=$(git -C "$source_dir" rev-parse HEAD)
if [[ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]]; then
    echo "note: building the committed $commit; the uncommitted changes are not in it"
fi
(cd "$source_dir" && dpkg-checkbuilddeps) || fail "the build dependencies are not installed"

rm -rf "$work"
mkdir -p "$work"
# One build: the clone in FOLDER/vlorp, then dpkg-buildpackage there with its log beside.
build_in() {
    local folder=$1
    shift
    mkdir -p "$folder"
    git clone -q --no-checkout "$source_dir" "$folder/vlorp" &&
        git -C "$folder/vlorp" checkout -q --detach "$commit" || fail "cannot clone $source_dir"
    (cd "$folder/vlorp" && env "$@" dpkg-buildpackage -us -uc >"$folder/build.log" 2>&1) ||
        fail "dpkg-buildpackage in $folder: $(tail -n 40 "$folder/build.log")"
    if grep -E ': warning:' "$folder/build.log" >"$folder/warnings.txt"; then
        fail "the package build warns: $(cat "$folder/warnings.txt")"
    fi
    echo "ok: dpkg-buildpackage built $(cd "$folder" && ls *.dsc *.deb | tr '\n' ' ')in $folder"
}
first=$(first_build "$work")
second=$(second_build "$work")
(umask 022 && build_in "$first" TZ=UTC LC_ALL=C DEB_BUILD_OPTIONS=parallel=6) || exit 1
(umask 002 && build_in "$second" TZ=Pacific/Auckland LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=parallel=3) ||
    exit 1

for folder in "$first" "$second"; do
    grep -q '\[  PASSED  \]' "$folder/build.log" || fail "the unit tests did not run in $folder"
done
echo "ok: the unit tests ran and passed in both builds"
