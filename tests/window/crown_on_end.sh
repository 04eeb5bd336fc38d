#!/bin/bash
# A title announced is stored however the program ends: the Lord's crowning in a real
# window under Xvfb, ended in its star frame, after the name was typed, by the close
# button, each signal that would end a program, the window destroyed from outside, the
# connection to the X server cut, and the X server gone. Each ends with status 0 within
# the bound, and demi.hi then holds the new name. Ended in the name entry, before the
# announcement, the old holder stays.
# Usage: crown_on_end.sh path/to/vlorp path/to/crowning_window
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

crowning=$(realpath "${2:?usage: crown_on_end.sh path/to/vlorp path/to/crowning_window}")
bound_ms=1000 # the ends take tens of milliseconds; the bound leaves room for a loaded machine

require_tools
make_work_dir
c++ -std=c++20 -o "$WORK_DIR/send_close" "$here/support/send_close.cpp" -lX11 ||
    fail "cannot build the close helper"
start_xvfb
cp "$WORK_DIR/demi.hi" "$WORK_DIR/demi.before"

# The crowning up to its name prompt (white, on the graphics screen's first row).
start_crowning() {
    cp "$WORK_DIR/demi.before" "$WORK_DIR/demi.hi"
    start_game "$crowning"
    wait_for_colour "the name prompt" FFFFFF 1 1 30 200
}

# The name typed, and the star frame in the banner's white along the bottom row.
reach_star_frame() {
    start_crowning
    xdotool type --window "$GAME_WINDOW" --delay 20 Alice
    press Return
    wait_for_colour "the Lord's star frame" FFFFFF 22 22 80 200
}

# Ends the crowning with the command and checks the status, the bound and demi.hi.
end_and_expect() {
    local what=$1 expected=$2 since
    shift 2
    since=$(now_ms)
    "$@" || fail "$what: could not do it"
    expect_quick_exit 0 "$since"
    ((ENDED_AFTER_MS <= bound_ms)) || fail "$what: the program took $ENDED_AFTER_MS ms to end"
    local held
    held=$(tr -d '\r' <"$WORK_DIR/demi.hi")
    [[ "$held" == "$expected" ]] || fail "$what: demi.hi holds $held, not $expected"
    echo "ok: $what ends the program in $ENDED_AFTER_MS ms with status 0, demi.hi holding $held"
}

reach_star_frame
end_and_expect "the close button in the star frame" '"Alice"' "$WORK_DIR/send_close" "$GAME_WINDOW"

for signal in INT TERM HUP QUIT USR1 USR2 ALRM; do
    reach_star_frame
    end_and_expect "SIG$signal in the star frame" '"Alice"' kill -"$signal" "$GAME_PID"
done

reach_star_frame
end_and_expect "the window destroyed in the star frame" '"Alice"' \
    xdotool windowclose "$GAME_WINDOW"

reach_star_frame
end_and_expect "the connection cut in the star frame" '"Alice"' xdotool windowkill "$GAME_WINDOW"

start_crowning
end_and_expect "SIGTERM in the name entry" "$(tr -d '\r' <"$WORK_DIR/demi.before")" \
    kill -TERM "$GAME_PID"

lose_display() {
    kill -KILL "$XVFB_PID" && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}
reach_star_frame
end_and_expect "the X server gone in the star frame" '"Alice"' lose_display
