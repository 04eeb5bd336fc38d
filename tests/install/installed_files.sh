#!/bin/bash
# Installs the build into a temporary DESTDIR and checks what lands there: the game on
# the bin path, the shipped title files, the doc files, the icon sizes; the menu entry
# through desktop-file-validate, the AppStream data through appstreamcli validate
# --no-net, the manual page through man -l; and that the installed game finds its
# shipped title files from where it was installed. Usage: installed_files.sh BUILD_DIR
set -u
build=$(realpath "${1:?usage: installed_files.sh BUILD_DIR}")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || fail "$tool is missing (install desktop-file-utils, appstream, man-db)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

for file in games/vlorp share/vlorp/demi.hi share/vlorp/god.hi \
    share/doc/vlorp/copyright share/doc/vlorp/changelog.gz share/doc/vlorp/FONT-LICENSE-OFL.txt \
    share/applications/org.vlorp.Vlorp.desktop share/metainfo/org.vlorp.Vlorp.metainfo.xml \
    share/man/man6/vlorp.6.gz; do
    [[ -s "$root/usr/$file" ]] || fail "/usr/$file is not installed"
done
[[ -x "$root/usr/games/vlorp" ]] || fail "/usr/games/vlorp is not executable"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vlorp.png"
    [[ -s "$icon" ]] || fail "no ${size}x${size} icon"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "the ${size}x${size} icon is $(file -b "$icon")"
done
echo "ok: every file is installed"

desktop-file-validate "$root/usr/share/applications/org.vlorp.Vlorp.desktop" ||
    fail "desktop-file-validate"
grep -qx 'Exec=vlorp' "$root/usr/share/applications/org.vlorp.Vlorp.desktop" ||
    fail "the menu entry does not start vlorp from the PATH"
echo "ok: desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vlorp.Vlorp.metainfo.xml" ||
    fail "appstreamcli validate --no-net"
echo "ok: appstreamcli validate --no-net"

MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/vlorp.6.gz" >"$work/man.txt" \
    2>"$work/man.err" || fail "man -l: $(cat "$work/man.err")"
[[ -s "$work/man.err" ]] && fail "man -l warns: $(cat "$work/man.err")"
# Every option of --help is documented, and the sections a player looks for are there.
"$root/usr/games/vlorp" --help >"$work/help.txt" || fail "vlorp --help"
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
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="" "$root/usr/games/vlorp" --reset-titles \
    >"$work/reset.out" 2>&1) || fail "the installed vlorp --reset-titles: $(cat "$work/reset.out")"
for file in demi.hi god.hi; do
    cmp -s "$root/usr/share/vlorp/$file" "$work/home/.local/share/vlorp/$file" ||
        fail "$file is not the shipped one in the player's data folder"
done
echo "ok: the installed game finds its shipped title files"
