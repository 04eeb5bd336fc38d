#!/bin/bash
# The window's own keys in a real window under Xvfb: F12 saves a PNG that equals the
# frame shown and never reaches the game, and the window's title names it for a moment,
# or why it could not be saved; Ctrl+Q ends the game with status 0; Ctrl+M, full screen
# and the window's size stick in the settings when the player changes them, and an
# option of the command line does not; full screen comes back at the next start (under
# openbox, which carries out full screen). Usage: desktop_keys.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: desktop_keys.sh path/to/vlorp}")
require_tools
for tool in openbox wmctrl compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (install openbox, wmctrl, imagemagick)"
done
make_work_dir
settings="$XDG_CONFIG_HOME/vlorp/settings"
start_xvfb

# The window SDL settles on: it may make its window again when it opens the renderer,
# so the same window must be found twice in a row.
settle_window() {
    local tries found previous=""
    for tries in $(seq 40); do
        sleep 0.25
        found=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^VLORP$' 2>/dev/null | tail -n1)
        if [[ -n "$found" && "$found" == "$previous" ]] &&
            xdotool getwindowgeometry "$found" >/dev/null 2>&1; then
            GAME_WINDOW=$found
            return 0
        fi
        previous=$found
    done
    fail "no VLORP window stayed: $(cat "$WORK_DIR/game.log")"
}

# The shown picture of the window (at scale 1, 640 x 480) as a PNG file.
window_shot() {
    local x y width height
    read -r x y width height < <(window_geometry)
    import -window root "$WORK_DIR/root.png" 2>/dev/null || fail "cannot take a screenshot"
    convert "$WORK_DIR/root.png" -crop "${width}x${height}+${x}+${y}" +repage "$1"
}

# Ctrl+Q; then lets the keys go, which xdotool cannot do on a window that is gone: a
# key left down would repeat into the next game's window.
quit_with_ctrl_q() {
    press_to_quit ctrl+q
    xdotool keyup ctrl+q 2>/dev/null
}

# Waits up to 1 s for the window's title to match the pattern given.
expect_title() {
    local expected=$1 tries title=""
    for tries in $(seq 10); do
        title=$(xdotool getwindowname "$GAME_WINDOW" 2>/dev/null)
        # shellcheck disable=SC2053 # a pattern
        [[ "$title" == $expected ]] && return 0
        sleep 0.1
    done
    fail "the window's title is '$title', not '$expected'"
}

saved_pictures() {
    ls "$WORK_DIR"/vlorp-*.png 2>/dev/null | wc -l
}

wait_for_picture() {
    local number=$1 tries
    for tries in $(seq 40); do
        [[ -s "$WORK_DIR/vlorp-$number.png" ]] && grep -q "saved the picture .*vlorp-$number.png" \
            "$WORK_DIR/game.log" && return 0
        sleep 0.1
    done
    fail "F12 saved no vlorp-$number.png: $(cat "$WORK_DIR/game.log")"
}

# 1. F12 at the title screen saves the picture and does not end the title screen,
# which ends on any key that reaches the game.
start_game "$game" --scale=1
settle_window
wait_for_colour "the title in white" FFFFFF 10 10 45 200
press F12
wait_for_picture 0001
expect_title "VLORP - saved vlorp-0001.png in $WORK_DIR"
sleep 1
press F12
wait_for_picture 0002
expect_title "VLORP - saved vlorp-0002.png in $WORK_DIR"
sleep 3
expect_title VLORP
file "$WORK_DIR/vlorp-0001.png" | grep -q "PNG image data, 640 x 480" ||
    fail "the picture is $(file -b "$WORK_DIR/vlorp-0001.png")"
cmp -s "$WORK_DIR/vlorp-0001.png" "$WORK_DIR/vlorp-0002.png" ||
    fail "the title screen changed after F12: the key reached the game"
white=$(convert "$WORK_DIR/vlorp-0001.png" -format %c histogram:info:- | awk '/#FFFFFF/ { sum += $1 } END { print sum + 0 }')
((${white:-0} > 200)) || fail "the picture of the title screen holds no white title"
echo "ok: F12 saves the title screen, says so in the title for a moment and never reaches the game"

# 2. Through the questions to the graphics screen, once it stands still (the opening
# tune, or the results with their blinking input mark): the picture F12 saves equals
# the window, pixel for pixel, but for at most the mark (8 x 2 pixels), whose blink may
# differ between the two.
press space 2 # a slow processor: the flight is over in a moment
wait_for_colour "the star frame in red" AA0000 1 1 80 200
press space
wait_for_colour "the first question in light green" 55FF55 1 1 43 500
for answer in 1 4 n d 0 0; do
    press "$answer" Return
    sleep 0.2
done
stable=""
for tries in $(seq 60); do
    window_shot "$WORK_DIR/a.png"
    sleep 0.3
    window_shot "$WORK_DIR/b.png"
    sky=$(convert "$WORK_DIR/b.png" -format %c histogram:info:- | awk '/#5555FF/ { sum += $1 } END { print sum + 0 }')
    differ=$(compare -metric AE "$WORK_DIR/a.png" "$WORK_DIR/b.png" null: 2>&1)
    if ((${sky:-0} > 100000)) && ((${differ%%.*} <= 16)); then
        stable=yes
        break
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its graphics screen"
    sleep 0.5
done
[[ -n "$stable" ]] || fail "the graphics screen never stood still"
# The screen may change between F12 and the shot (the flight starting after the tune):
# a later picture must match then.
(($(saved_pictures) == 2)) || fail "pictures were overwritten or lost: $(saved_pictures) before the third"
matched=""
for number in 0003 0004 0005; do
    press F12
    wait_for_picture "$number"
    window_shot "$WORK_DIR/shown.png"
    [[ -n "${KEEP_SHOTS:-}" ]] && cp "$WORK_DIR/vlorp-$number.png" "$WORK_DIR/shown.png" "$KEEP_SHOTS/"
    differ=$(compare -metric AE "$WORK_DIR/vlorp-$number.png" "$WORK_DIR/shown.png" null: 2>&1)
    ((${differ%%.*} <= 16)) && matched=yes && break
    sleep 1
done
[[ -n "$matched" ]] || fail "the picture differs from the window in $differ pixels"
echo "ok: F12 on the graphics screen saves the frame shown ($differ pixels of the mark differ)"

# 3. Ctrl+Q quits at once with status 0, the title files untouched; Ctrl+M sticks.
press ctrl+m
sleep 0.3
quit_with_ctrl_q
expect_exit_status 0
cmp -s "$WORK_DIR/demi.hi" "$VLORP_SOURCE_DIR/data/demi.hi" || fail "demi.hi was changed"
grep -qx 'mute yes' "$settings" || fail "Ctrl+M did not stick: $(cat "$settings" 2>&1)"
grep -qx 'window 0 0' "$settings" || fail "the size of --scale=1 stuck: $(cat "$settings")"
echo "ok: Ctrl+Q ends the game with status 0; the sound's state sticks, the option's size does not"

# The options count for their run: --fullscreen (which opens a window here, with no
# window manager) does not stick through Ctrl+M, and --mute gives way to the player's
# Ctrl+M, which turns the sound on. A pictures folder that cannot be written is named
# in the title.
XDG_PICTURES_DIR=/sys start_game "$game" --fullscreen --mute
settle_window
wait_for_colour "the title in white" FFFFFF 10 10 45 200
press F12
expect_title "VLORP - cannot save the picture: *vlorp-0001.png: Permission denied"
grep -qx 'vlorp: cannot save the picture: .*Permission denied' "$WORK_DIR/game.log" ||
    fail "the failed picture was not said: $(cat "$WORK_DIR/game.log")"
press ctrl+m
sleep 0.3
quit_with_ctrl_q
expect_exit_status 0
grep -qx 'fullscreen no' "$settings" || fail "--fullscreen stuck through Ctrl+M: $(cat "$settings")"
grep -qx 'mute no' "$settings" || fail "Ctrl+M after --mute did not stick: $(cat "$settings")"
echo "ok: an option does not stick through another setting's change; the player's change of it does"

# 4. Full screen, under a window manager that carries it out, comes back at the next
# start; and the window, resized by the player, comes back at its size; --mute does not
# stick through full screen on and off.
openbox --sm-disable >"$WORK_DIR/openbox.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null; cleanup' EXIT
# A first start on a new machine may build caches first: give it time.
for tries in $(seq 200); do
    wmctrl -m >/dev/null 2>&1 && break
    kill -0 "$WM_PID" 2>/dev/null || fail "openbox ended at its start: $(cat "$WORK_DIR/openbox.log")"
    sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not take the screen within 20 s: $(cat "$WORK_DIR/openbox.log")"
screen_size=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
start_game "$game" --scale=1
settle_window
press alt+Return
sleep 1
read -r x y width height < <(window_geometry)
[[ "${width}x$height" == "$screen_size" ]] || fail "Alt+Enter gave ${width}x$height, not full screen"
quit_with_ctrl_q
expect_exit_status 0
grep -qx 'fullscreen yes' "$settings" || fail "full screen did not stick: $(cat "$settings")"
grep -qx 'window 0 0' "$settings" || fail "the size of --scale=1 stuck: $(cat "$settings")"
start_game "$game"
settle_window
sleep 0.5
read -r x y width height < <(window_geometry)
[[ "${width}x$height" == "$screen_size" ]] || fail "the next start is ${width}x$height, not full screen"
echo "ok: full screen comes back at the next start"
press alt+Return
sleep 1
settle_window
xdotool windowsize "$GAME_WINDOW" 640 480 || fail "xdotool could not resize the window"
sleep 1
quit_with_ctrl_q
expect_exit_status 0
grep -qx 'fullscreen no' "$settings" || fail "leaving full screen did not stick: $(cat "$settings")"
grep -qx 'window 640 480' "$settings" || fail "the player's size did not stick: $(cat "$settings")"
start_game "$game" --mute
settle_window
read -r x y width height < <(window_geometry)
[[ "${width}x$height" == "640x480" ]] || fail "the window came back at ${width}x$height, not 640x480"
echo "ok: the window comes back at the size it was left"
press alt+Return
sleep 1
press alt+Return
sleep 1
settle_window
quit_with_ctrl_q
expect_exit_status 0
grep -qx 'mute no' "$settings" || fail "--mute stuck through Alt+Enter: $(cat "$settings")"
grep -qx 'fullscreen no' "$settings" || fail "full screen on and off did not stick: $(cat "$settings")"
echo "ok: --mute does not stick through Alt+Enter twice"
