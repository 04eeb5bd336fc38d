#!/bin/bash
# lintian at its strictest, run as an ordinary user would, on the source package (.dsc),
# the upload (.changes) and the binary packages of the package build: every tag, down
# to the pedantic and experimental ones, is fixed or explained by an override in
# debian/, and no override is left without its tag.
# Usage: package_lintian.sh WORK_DIR
set -u
source "$(dirname "$0")/support/package.bash"
work=${1:?usage: package_lintian.sh WORK_DIR}
require_commands lintian setpriv
first=$(first_build "$work")
binary_package "$first" >/dev/null
make_open_work_dir

# A copy the ordinary user may read, with a home of its own for lintian.
cp "$first"/*.dsc "$first"/*.tar.* "$first"/*.deb "$first"/*.changes "$first"/*.buildinfo "$WORK/"
chmod 644 "$WORK"/*
make_home "$WORK/home"
files=("$WORK"/*.dsc "$WORK"/*.changes "$WORK"/*.deb)
as_ordinary_user env HOME="$WORK/home" lintian --pedantic -I -E --fail-on \
    error,warning,info,pedantic,experimental "${files[@]}" >"$WORK/lintian.txt" 2>&1
status=$?
((status == 0)) && [[ ! -s "$WORK/lintian.txt" ]] ||
    fail "lintian --pedantic -I -E (status $status): $(cat "$WORK/lintian.txt")"
echo "ok: lintian --pedantic -I -E reports nothing on $(cd "$WORK" && echo *.dsc *.changes *.deb)"
