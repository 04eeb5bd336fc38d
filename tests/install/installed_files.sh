#!/bin/bash
# Installs the build under a temporary prefix, not the one it was configured for, and
# checks what lands there: the game in games/, the shipped title files in
# share/games/vlorp, the licences and the changelog, the icon sizes; the menu entry
# through desktop-file-validate, the AppStream data through appstreamcli validate at its
# strictest, with a release for each entry of debian/changelog; the manual page through
# man -l; and that the installed game finds its shipped title files from where it was
# installed. Usage: installed_files.sh BUILD_DIR SOURCE_DIR
set -u
build=$(realpath "${1:?usage: installed_files.sh BUILD_DIR SOURCE_DIR}")
source_dir=$(realpath "${2:?usage: installed_files.sh BUILD_DIR SOURCE_DIR}")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli man dpkg-parsechangelog python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (install desktop-file-utils, appstream, man-db, dpkg-dev)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/another/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

for file in games/vlorp share/games/vlorp/demi.hi share/games/vlorp/god.hi \
    share/doc/vlorp/LICENSE share/doc/vlorp/changelog.gz share/doc/vlorp/FONT-LICENSE-OFL.txt \
    share/applications/org.vlorp.vlorp.desktop share/metainfo/org.vlorp.vlorp.metainfo.xml \
    share/man/man6/vlorp.6.gz; do
    [[ -s "$prefix/$file" ]] || fail "PREFIX/$file is not installed"
done
[[ -x "$prefix/games/vlorp" ]] || fail "PREFIX/games/vlorp is not executable"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vlorp.png"
    [[ -s "$icon" ]] || fail "no ${size}x${size} icon"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "the ${size}x${size} icon is $(file -b "$icon")"
done
echo "ok: every file is installed"

desktop-file-validate "$prefix/share/applications/org.vlorp.vlorp.desktop" ||
    fail "desktop-file-validate"
grep -qx 'Exec=vlorp' "$prefix/share/applications/org.vlorp.vlorp.desktop" ||
    fail "the menu entry does not start vlorp from the PATH"
echo "ok: desktop-file-validate"
metainfo="$prefix/share/metainfo/org.vlorp.vlorp.metainfo.xml"
appstreamcli validate --strict --pedantic --no-net "$metainfo" ||
    fail "appstreamcli validate --strict --pedantic --no-net"
echo "ok: appstreamcli validate --strict --pedantic --no-net"

# The releases a software centre shows are the changelog's entries, newest first.
changelog="$source_dir/debian/changelog"
dpkg-parsechangelog -l "$changelog" --all -S Version >"$work/versions.txt" &&
    dpkg-parsechangelog -l "$changelog" --all -S Date >"$work/dates.txt" ||
    fail "dpkg-parsechangelog cannot read $changelog"
paste -d ' ' "$work/versions.txt" <(while read -r day; do date -u -d "$day" +%Y-%m-%d; done \
    <"$work/dates.txt") >"$work/changelog_releases.txt"
python3 -c 'import sys, xml.etree.ElementTree as tree
for release in tree.parse(sys.argv[1]).getroot().iter("release"):
    print(release.get("version"), release.get("date"))' "$metainfo" >"$work/metainfo_releases.txt" ||
    fail "cannot read the releases of $metainfo"
diff "$work/changelog_releases.txt" "$work/metainfo_releases.txt" >"$work/releases.diff" ||
    fail "the AppStream releases differ from debian/changelog: $(cat "$work/releases.diff")"
echo "ok: the AppStream releases are debian/changelog's: $(tr '\n' ' ' <"$work/metainfo_releases.txt")"

MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/vlorp.6.gz" >"$work/man.txt" \
    2>"$work/man.err" || fail "man -l: $(cat "$work/man.err")"
[[ -s "$work/man.err" ]] && fail "man -l warns: $(cat "$work/man.err")"
# Every option of --help is documented, and the sections a player looks for are there.
"$prefix/games/vlorp" --help >"$work/help.txt" || fail "vlorp --help"
for option in $(grep -oE -- '--[a-z-]+' "$work/help.txt" | sort -u); do
    grep -q -- "$option" "$work/man.txt" || fail "the manual page lacks $option"
done
for section in "HOW TO PLAY" OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" BUGS; do
    grep -q "^$section" "$work/man.txt" || fail "the manual page lacks $section"
done
grep -q "code page 437" "$work/man.txt" || fail "the manual page does not say how names are stored"
# How to play, the variables read, what a report holds and the rules of the options.
for said in "Press 1 if you have a pentium" "left mouse button" "challenge ladder" \
    XDG_DATA_HOME XDG_CONFIG_HOME XDG_PICTURES_DIR SDL_VIDEODRIVER SDL_AUDIODRIVER \
    "vlorp --version" "recording" "count for this run only" "the last counts" \
    "replacing the current Lord and King"; do
    tr -s ' \n' ' ' <"$work/man.txt" | grep -q -- "$said" || fail "the manual page does not say '$said'"
done
echo "ok: man -l renders the page with every option"

# The installed game, started away from any title file, fills a fresh data folder from
# the shipped title files it finds beside its installation.
mkdir -p "$work/home" "$work/elsewhere"
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$prefix/games/vlorp" --reset-titles \
    >"$work/reset.out" 2>&1) || fail "the installed vlorp --reset-titles: $(cat "$work/reset.out")"
for file in demi.hi god.hi; do
    cmp -s "$prefix/share/games/vlorp/$file" "$work/home/.local/share/vlorp/$file" ||
        fail "$file is not the shipped one in the player's data folder"
done
echo "ok: the installed game finds its shipped title files"
