#!/bin/bash
# A hidden window stands the game still: during a slow flight (a frame every 2 s, each
# moving the target 20 pixels) the window is hidden for 6 s; shown again, the target is
# where it was, and then flies on. Usage: hidden_window.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: hidden_window.sh path/to/vlorp}")
require_tools
command -v compare >/dev/null || fail "compare is missing (install imagemagick)"
make_work_dir
start_xvfb
start_game "$game" --scale=1

window_shot() {
    local x y width height
    read -r x y width height < <(window_geometry)
    import -window root "$WORK_DIR/root.png" 2>/dev/null || fail "cannot take a screenshot"
    convert "$WORK_DIR/root.png" -crop "${width}x${height}+${x}+${y}" +repage "$1"
}
pixels_between() {
    local differ
    differ=$(compare -metric AE "$1" "$2" null: 2>&1)
    echo "${differ%%.*}"
}

wait_for_colour "the title in white" FFFFFF 10 10 45 200
press space 1
wait_for_colour "the star frame in red" AA0000 1 1 80 200
press space
wait_for_colour "the first question in light green" 55FF55 1 1 43 500
# Three targets at speed 200, no invisible ones, by day, no clouds, no trees.
for answer in 3 200 n d 0 0; do
    xdotool type --window "$GAME_WINDOW" "$answer"
    press Return
    sleep 0.2
done
# Wait until the flight has begun: two shots 2.5 s apart differ.
moving=""
for tries in $(seq 20); do
    window_shot "$WORK_DIR/before.png"
    sleep 2.5
    window_shot "$WORK_DIR/later.png"
    (($(pixels_between "$WORK_DIR/before.png" "$WORK_DIR/later.png") > 0)) && moving=yes && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the flight"
done
[[ -n "$moving" ]] || fail "no target ever flew"

window_shot "$WORK_DIR/before.png"
xdotool windowunmap "$GAME_WINDOW" || fail "cannot hide the window"
sleep 6
xdotool windowmap "$GAME_WINDOW" || fail "cannot show the window"
sleep 0.2
window_shot "$WORK_DIR/shown.png"
moved=$(pixels_between "$WORK_DIR/before.png" "$WORK_DIR/shown.png")
# One frame's move, 20 columns of the 16-pixel target on both ends, is 640 pixels; 6 s
# of flight would be three frames.
((moved <= 640)) || fail "the game went on while hidden: $moved pixels changed"
echo "ok: hidden for 6 s, the target moved $moved pixels"
sleep 4.5
window_shot "$WORK_DIR/after.png"
flown=$(pixels_between "$WORK_DIR/shown.png" "$WORK_DIR/after.png")
((flown > 0)) || fail "the game did not go on once shown again"
echo "ok: shown again, the flight goes on ($flown pixels in 4.5 s)"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$WORK_DIR/game.log")"
