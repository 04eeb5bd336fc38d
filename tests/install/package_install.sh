#!/bin/bash
# The binary package installed with dpkg into a throw-away root: its control fields and
# dependencies (the runtime libraries, each installed on this machine, and no package of
# the build), no maintainer scripts (dpkg --root could not run them), exactly the files
# it should hold, each licence text once; the game started from there as an ordinary
# user in a fresh home, under Xvfb, fills the player's data folder from the shipped
# title files and shows its title; --version names the changelog's version; removal
# leaves the root as it was.
# Usage: package_install.sh WORK_DIR
set -u
here=$(dirname "$0")
source "$here/../window/support/xvfb_game.bash"
source "$here/support/package.bash"
work=${1:?usage: package_install.sh WORK_DIR}
require_commands dpkg dpkg-deb dpkg-parsechangelog setpriv
require_commands Xvfb xdotool import convert
first=$(first_build "$work")
package=$(binary_package "$first")
version=$(dpkg-parsechangelog -l "$first/vlorp/debian/changelog" -S Version)

# The control fields.
[[ $(dpkg-deb --field "$package" Package) == vlorp && $(dpkg-deb --field "$package" Version) == "$version" &&
    $(dpkg-deb --field "$package" Section) == games ]] ||
    fail "control fields: $(dpkg-deb --field "$package" Package Version Section)"
depends=$(dpkg-deb --field "$package" Depends)
[[ "$depends" == *libsdl2-2.0-0* ]] || fail "Depends lacks the SDL2 runtime: $depends"
if grep -qE -- '-dev\b|\bg\+\+|\bgcc\b|cmake|googletest|libgtest|libbenchmark|debhelper' <<<"$depends"; then
    fail "Depends names a package of the build: $depends"
fi
for dependency in $(tr ',' '\n' <<<"$depends" | sed -E 's/^ *([^ ]+).*/\1/'); do
    dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "install ok installed" ||
        fail "Depends names $dependency, which this machine does not have"
done
[[ -z "$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -vxE '\./|\./control|\./md5sums')" ]] ||
    fail "the package has maintainer scripts: $(dpkg-deb --ctrl-tarfile "$package" | tar -t)"
echo "ok: vlorp $version, section games, Depends: $depends"

make_work_dir
chmod 755 "$WORK_DIR"
root="$WORK_DIR/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(--force-not-root)
(cd "$root" && find . ! -path './var/lib/dpkg*' | sort) >"$WORK_DIR/before.txt"
dpkg "${as_root[@]}" --root="$root" --force-depends -i "$package" >"$WORK_DIR/dpkg.log" 2>&1 ||
    fail "dpkg -i: $(cat "$WORK_DIR/dpkg.log")"

# Exactly the files it should hold: the game in games/, its data in share/games/vlorp,
# the desktop's files, and the copyright file as the one copy of each licence.
expected="/usr/games/vlorp
/usr/share/applications/org.vlorp.vlorp.desktop
/usr/share/doc/vlorp/changelog.gz
/usr/share/doc/vlorp/copyright
/usr/share/games/vlorp/demi.hi
/usr/share/games/vlorp/god.hi
$(for size in 16 22 24 32 48 64 128 256 512; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/vlorp.png"; done)
/usr/share/lintian/overrides/vlorp
/usr/share/man/man6/vlorp.6.gz
/usr/share/metainfo/org.vlorp.vlorp.metainfo.xml"
listed=$(dpkg "${as_root[@]}" --root="$root" -L vlorp | while read -r path; do
    [[ -f "$root$path" || -L "$root$path" ]] && echo "$path"
done | sort)
[[ "$listed" == "$(sort <<<"$expected")" ]] ||
    fail "the package's files differ from the expected ones: $(diff <(sort <<<"$expected") - <<<"$listed")"
for text in "THE SOFTWARE IS PROVIDED \"AS IS\"" "SIL OPEN FONT LICENSE Version 1.1"; do
    [[ $(grep -c "$text" "$root/usr/share/doc/vlorp/copyright") == 1 ]] ||
        fail "the copyright file does not hold \"$text\" once"
done
echo "ok: dpkg -L lists the game, its data and its desktop files, and one copyright file"

# The game as an ordinary user would start it: a clean environment, a fresh home.
home="$WORK_DIR/home"
make_home "$home"
player_env=(env -i HOME="$home" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy)
as_ordinary_user "${player_env[@]}" "$root/usr/games/vlorp" --version >"$WORK_DIR/version.txt" 2>&1 ||
    fail "vlorp --version: $(cat "$WORK_DIR/version.txt")"
[[ $(head -n1 "$WORK_DIR/version.txt") == "VLORP $version" ]] ||
    fail "--version does not name $version: $(cat "$WORK_DIR/version.txt")"
grep -qx "build $version (.*)" "$WORK_DIR/version.txt" ||
    fail "--version's build is not the changelog's version: $(cat "$WORK_DIR/version.txt")"
echo "ok: vlorp --version: $(tr '\n' ' ' <"$WORK_DIR/version.txt")"

start_xvfb
(cd "$home" && exec "${ORDINARY_USER[@]}" "${player_env[@]}" DISPLAY="$DISPLAY" "$root/usr/games/vlorp" \
    >"$WORK_DIR/game.log" 2>&1) &
GAME_PID=$!
GAME_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^VLORP$' | head -n1)
[[ -n "$GAME_WINDOW" ]] || fail "no VLORP window appeared: $(cat "$WORK_DIR/game.log")"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
for file in demi.hi god.hi; do
    cmp -s "$root/usr/share/games/vlorp/$file" "$home/.local/share/vlorp/$file" ||
        fail "$file in the player's data folder is not the shipped one"
done
[[ $(stat -c %u "$home/.local/share/vlorp/demi.hi") == "$(as_ordinary_user id -u)" ]] ||
    fail "the player's title files are not the ordinary user's: $(ls -l "$home/.local/share/vlorp")"
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
echo "ok: the installed game starts as an ordinary user and copies the shipped title files"

dpkg "${as_root[@]}" --root="$root" --purge vlorp >"$WORK_DIR/dpkg.log" 2>&1 ||
    fail "dpkg --purge: $(cat "$WORK_DIR/dpkg.log")"
dpkg-query --admindir="$root/var/lib/dpkg" -W vlorp >/dev/null 2>&1 &&
    fail "dpkg still knows vlorp after --purge"
(cd "$root" && find . ! -path './var/lib/dpkg*' | sort) | diff "$WORK_DIR/before.txt" - >"$WORK_DIR/left.txt" ||
    fail "removal left: $(cat "$WORK_DIR/left.txt")"
echo "ok: dpkg --purge leaves nothing behind"
