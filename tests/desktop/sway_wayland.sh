#!/bin/bash
# The game on Wayland: sway's headless compositor (software drawing) and the game both run
# as an unprivileged user, each with a runtime folder of its own, the game with SDL's
# Wayland driver and no X display. Its window must appear, its title screen must match the
# one the game shows on X11 (Xvfb) pixel for pixel, all but a sliver, and the
# compositor's close must end it promptly with status 0. Keys are tested on X11 only.
# Usage: sway_wayland.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/desktop.bash"

game=$(realpath "${1:?usage: sway_wayland.sh path/to/vlorp}")
user=nobody
least_agreement=99.0 # per cent of the title screen's pixels
require_tools
require_commands sway swaymsg grim setpriv compare python3
id "$user" >/dev/null 2>&1 || skip "no user $user to run the compositor as"
make_work_dir

# The title screen on X11 as the reference picture, at the window's opening size, with
# SDL's own choice of how to draw, whatever the caller asks of the Wayland run.
start_xvfb
caller_acceleration=${SDL_FRAMEBUFFER_ACCELERATION-unset}
unset SDL_FRAMEBUFFER_ACCELERATION
start_game "$game"
[[ "$caller_acceleration" == unset ]] || export SDL_FRAMEBUFFER_ACCELERATION="$caller_acceleration"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
read -r x y width height < <(window_place)
import -window root "$WORK_DIR/x11.png" 2>/dev/null || fail "no X11 screenshot"
convert "$WORK_DIR/x11.png" -crop "${width}x$height+$x+$y" +repage "$WORK_DIR/x11_title.png"
kill -INT "$GAME_PID"
expect_exit_status 0
kill "$XVFB_PID" && wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""
unset DISPLAY

# Folders the unprivileged user owns: the compositor's runtime folder and the game's
# runtime and working folder, which holds a copy of the game.
chmod 711 "$WORK_DIR"
shared="$WORK_DIR/wayland"
mkdir -m 755 "$shared"
mkdir -m 700 "$shared/compositor" "$shared/game"
cp "$WORK_DIR/demi.hi" "$WORK_DIR/god.hi" "$shared/game/"
cp "$game" "$shared/game/vlorp" # the build folder may be closed to the user
chown -R "$user:" "$shared/compositor" "$shared/game"
as_user() {
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$@"
}
cat >"$shared/sway.conf" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1920x1080 position 0 0
for_window [title="^VLORP$"] floating enable
CONFIG

SWAY_PID=""
stop_sway() {
    [[ -n "$GAME_PID" ]] && end_process "$GAME_PID"
    [[ -n "$SWAY_PID" ]] && end_process "$SWAY_PID"
    cleanup
}
trap stop_sway EXIT
compositor_env=(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$shared/compositor"
    XDG_RUNTIME_DIR="$shared/compositor" WLR_BACKENDS=headless WLR_RENDERER=pixman
    WLR_LIBINPUT_NO_DEVICES=1)
# Started straight from here (not through a function), so that SWAY_PID is sway's own.
setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "${compositor_env[@]}" \
    sway -c "$shared/sway.conf" >"$shared/sway.log" 2>&1 &
SWAY_PID=$!
socket="" wayland=""
for tries in $(seq 100); do
    socket=$(compgen -G "$shared/compositor/sway-ipc.*.sock" | head -n1)
    wayland=$(compgen -G "$shared/compositor/wayland-[0-9]" | head -n1)
    [[ -n "$socket" && -n "$wayland" ]] && break
    kill -0 "$SWAY_PID" 2>/dev/null || skip "sway cannot start here: $(tail -n3 "$shared/sway.log")"
    sleep 0.1
done
[[ -n "$socket" && -n "$wayland" ]] || skip "sway made no sockets within 10 s"
sway_msg() {
    as_user swaymsg -s "$socket" "$@"
}
sway_msg -t get_version >/dev/null || skip "sway does not answer: $(tail -n3 "$shared/sway.log")"

# The game's window's content on the output as X Y WIDTH HEIGHT, or nothing.
wayland_window_place() {
    sway_msg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("name") == "VLORP" and node.get("pid") == int(sys.argv[1]):
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
        return True
    return any(find(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
find(json.load(sys.stdin))' "$GAME_PID"
}

(cd "$shared/game" && exec setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env -u DISPLAY HOME="$shared/game" XDG_RUNTIME_DIR="$shared/game" WAYLAND_DISPLAY="$wayland" \
    SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy ./vlorp >"$WORK_DIR/game.log" 2>&1) &
GAME_PID=$!
place=""
for tries in $(seq 100); do
    place=$(wayland_window_place)
    [[ -n "$place" ]] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on Wayland: $(cat "$WORK_DIR/game.log")"
    sleep 0.1
done
[[ -n "$place" ]] || fail "no VLORP window appeared on Wayland within 10 s"
read -r _ _ width height <<<"$place"
echo "ok: the window appears on Wayland at ${width}x$height"

# The title screen, once its white title stands, against the X11 one. A screenshot
# counts only when the window stood at the same place before and after it: sway may
# still be setting the window's frame.
grab_title() {
    local before after
    before=$(wayland_window_place)
    [[ -n "$before" ]] || fail "the window went away on Wayland"
    rm -f "$shared/compositor/shot.png"
    as_user "${compositor_env[@]}" WAYLAND_DISPLAY="$wayland" grim "$shared/compositor/shot.png" ||
        fail "grim could not take a screenshot"
    after=$(wayland_window_place)
    [[ "$before" == "$after" ]] || return 1
    read -r x y width height <<<"$after"
    convert "$shared/compositor/shot.png" -crop "${width}x$height+$x+$y" +repage \
        "$WORK_DIR/wayland_title.png"
}
white=0
for tries in $(seq 40); do
    if grab_title; then
        read -r white _ < <(colour_share "$WORK_DIR/wayland_title.png" FFFFFF "$width" \
            $((height / 25)) 0 $((height * 9 / 25)))
        ((white >= 200)) && break
    fi
    sleep 0.25
done
((white >= 200)) || fail "the title is not shown in white on Wayland"
for picture in x11_title wayland_title; do
    convert "$WORK_DIR/$picture.png" -sample 640x480! "$WORK_DIR/$picture.640.png"
done
differing=$(compare -metric AE "$WORK_DIR/x11_title.640.png" "$WORK_DIR/wayland_title.640.png" \
    null: 2>&1)
agreement=$(awk -v d="$differing" 'BEGIN { printf "%.2f", 100 - 100 * d / (640 * 480) }')
awk -v a="$agreement" -v least="$least_agreement" 'BEGIN { exit !(a >= least) }' ||
    fail "the Wayland title screen agrees with the X11 one in $agreement % of its pixels only"
echo "ok: the title screen on Wayland agrees with the X11 one in $agreement % of its pixels"
if [[ "$(identify -format %wx%h "$WORK_DIR/x11_title.png")" == "${width}x$height" ]]; then
    differing=$(compare -metric AE "$WORK_DIR/x11_title.png" "$WORK_DIR/wayland_title.png" \
        null: 2>&1)
    echo "figure: at the full ${width}x$height, $differing pixels differ"
fi

since=$(now_ms)
sway_msg "[pid=$GAME_PID] kill" >/dev/null || fail "swaymsg could not close the window"
expect_quick_exit 0 "$since"
((ENDED_AFTER_MS < 1000)) || fail "the game took $ENDED_AFTER_MS ms to end"
echo "ok: the compositor's close ends the game with status 0 in $ENDED_AFTER_MS ms"
