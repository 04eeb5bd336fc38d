#!/bin/bash
# Runs the built game in a real window under Xvfb: the title, the processor question,
# the title holders, then the first option question must stand in colour 10
# (85, 255, 85) on the screen. Then Ctrl+C, SIGINT and closing the window must each
# end the game at once with status 0. Without any display the game must say so in one
# line of its own and end with status 1. Usage: prompt_smoke.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: prompt_smoke.sh path/to/vlorp}")
require_tools
make_work_dir
c++ -std=c++20 -o "$WORK_DIR/send_close" "$here/support/send_close.cpp" -lX11 ||
    fail "cannot build the close helper"

(cd "$WORK_DIR" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$game" \
    >"$WORK_DIR/no_display.out" 2>"$WORK_DIR/no_display.err")
status=$?
((status == 1)) || fail "without a display: exit status $status, expected 1"
ours=$(grep -c '^vlorp: ' "$WORK_DIR/no_display.err")
((ours == 1)) && grep -q '^vlorp: cannot open a window: ' "$WORK_DIR/no_display.err" ||
    fail "without a display: $(cat "$WORK_DIR/no_display.err")"
echo "ok: without a display: $(grep '^vlorp: ' "$WORK_DIR/no_display.err")"

start_xvfb
start_game "$game"
reach_first_question
echo "ok: the first question stands in colour 10"
# No pixel of the prompt's colour anywhere below the prompt's row.
below=$(colour_pixels_in_rows 55FF55 3 25 80)
((below == 0)) || fail "$below pixels of colour 10 below the prompt"
press_to_quit ctrl+c
expect_exit_status 0
echo "ok: Ctrl+C ends the game with status 0"

start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
kill -INT "$GAME_PID"
expect_exit_status 0
echo "ok: SIGINT ends the game with status 0"

start_game "$game"
reach_first_question
"$WORK_DIR/send_close" "$GAME_WINDOW" || fail "cannot ask the window to close"
expect_exit_status 0
echo "ok: closing the window ends the game with status 0"
for file in demi.hi god.hi; do
    [[ -s "$WORK_DIR/$file" ]] || fail "$file was changed"
done
