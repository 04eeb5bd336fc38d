#!/bin/bash
# A window ended from outside ends the game with status 0 and says nothing, like any
# quit: destroyed (as a tool that destroys rather than asks, or a crashing window
# manager, does) at the title screen and during a flight, and its connection to the X
# server cut (the client killed) at the title screen. The title files stay as they were.
# Usage: outside_end.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: outside_end.sh path/to/vlorp}")
require_tools
make_work_dir
start_xvfb
cp "$WORK_DIR/demi.hi" "$WORK_DIR/demi.before"
cp "$WORK_DIR/god.hi" "$WORK_DIR/god.before"

# Ends the window with the xdotool command (windowclose destroys it, windowkill cuts
# the client's connection), expects status 0 with no word on either output.
end_from_outside() {
    local what=$1 command=$2 since
    since=$(now_ms)
    xdotool "$command" "$GAME_WINDOW" || fail "$what: xdotool $command failed"
    expect_quick_exit 0 "$since"
    [[ ! -s "$WORK_DIR/game.log" ]] || fail "$what: the game said: $(cat "$WORK_DIR/game.log")"
    cmp -s "$WORK_DIR/demi.hi" "$WORK_DIR/demi.before" &&
        cmp -s "$WORK_DIR/god.hi" "$WORK_DIR/god.before" || fail "$what: a title file changed"
    echo "ok: $what ends the game with status 0 in $ENDED_AFTER_MS ms"
}

start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
end_from_outside "the window destroyed at the title screen" windowclose

start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
end_from_outside "the connection cut at the title screen" windowkill

start_game "$game"
reach_first_question
answer_questions_by_day
sleep 8 # past the opening tune: a target is in flight, the window redrawn every frame
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its first flight"
end_from_outside "the window destroyed during a flight" windowclose
