#!/bin/bash
# The window's pointer, as the X server draws it over the window: hidden at the title
# screen, at the questions and under the opening tune, shown from the first launch on
# (a flight), as the game's mouse shows it. Read from the server's cursor image.
# Usage: pointer_shown.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: pointer_shown.sh path/to/vlorp}")
require_tools
make_work_dir
c++ -std=c++20 -o "$WORK_DIR/cursor_shown" "$here/support/cursor_shown.cpp" -lX11 -lXfixes ||
    fail "cannot build the cursor helper (libxfixes-dev)"
start_xvfb

# The pointer over the window's middle, then the cursor there: "shown" or "hidden".
cursor_over_window() {
    local x y width height
    read -r x y width height < <(window_geometry)
    xdotool mousemove --window "$GAME_WINDOW" $((width / 2)) $((height / 2))
    sleep 0.2
    "$WORK_DIR/cursor_shown" | awk '{ print $1 }'
}

expect_cursor() {
    local what=$1 expected=$2 seen
    seen=$(cursor_over_window)
    [[ "$seen" == "$expected" ]] || fail "$what: the pointer is $seen, not $expected"
    echo "ok: $what: the pointer is $seen"
}

[[ $("$WORK_DIR/cursor_shown" | awk '{ print $1 }') == shown ]] ||
    fail "the server's own cursor reads as hidden: the helper cannot tell"
start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
expect_cursor "at the title screen" hidden
press space 1
wait_for_colour "the star frame in red" AA0000 1 1 80 200
press space
wait_for_colour "the first question in light green" 55FF55 1 1 43 1500
expect_cursor "at the first question" hidden
answer_questions_by_day
expect_cursor "under the opening tune" hidden
# The first target flies some 6 s after the landscape is drawn.
for tries in $(seq 60); do
    [[ $(cursor_over_window) == shown ]] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its first flight"
    sleep 0.25
done
expect_cursor "during a flight" shown
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
