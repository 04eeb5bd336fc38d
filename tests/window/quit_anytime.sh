#!/bin/bash
# Runs the built game in a real window under Xvfb and ends it in the middle of a very
# long drawing (a night sky of 200000000 stars): the close button, the Ctrl+C key,
# SIGINT and SIGTERM must each end it well within the bound with status 0 and nothing
# said on the terminal; so must a signal in a star frame (each of those that would end a
# program: SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM) and during the opening tune.
# Then the missing-files message, which the window holds for a minute, must end at once
# on a key, a click and the close button.
# Usage: quit_anytime.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: quit_anytime.sh path/to/vlorp}")
bound_ms=2000

require_tools
make_work_dir
c++ -std=c++20 -o "$WORK_DIR/send_close" "$here/support/send_close.cpp" -lX11 ||
    fail "cannot build the close helper"
start_xvfb

now_ms() {
    date +%s%3N
}

# Waits for the game to end after a quit given at start_ms; checks the bound, the
# status and that the game wrote nothing on the terminal.
expect_quit_within_bound() {
    local what=$1 start_ms=$2 status elapsed
    while kill -0 "$GAME_PID" 2>/dev/null; do
        (($(now_ms) - start_ms > 10000)) && break
        sleep 0.01
    done
    elapsed=$(($(now_ms) - start_ms))
    kill -0 "$GAME_PID" 2>/dev/null && fail "$what: the game still runs after $elapsed ms"
    wait "$GAME_PID"
    status=$?
    GAME_PID=""
    ((status == 0)) || fail "$what: exit status $status, expected 0: $(cat "$WORK_DIR/game.log")"
    ((elapsed <= bound_ms)) || fail "$what: the game took $elapsed ms to end (bound $bound_ms ms)"
    [[ -s "$WORK_DIR/game.log" ]] && fail "$what: the game said: $(cat "$WORK_DIR/game.log")"
    echo "ok: $what ends the game in $elapsed ms with status 0"
}

# Types the answers, each a key per character and Enter.
answer_questions() {
    local answer
    for answer in "$@"; do
        press $(echo "$answer" | sed 's/./& /g') Return
    done
}

# From the first option question to the middle of drawing the stars of a night game.
start_long_drawing() {
    start_game "$game"
    reach_first_question
    answer_questions 1 4 n n 200000000 5
    wait_for_colour "the night sky" 0000AA 3 20 80 20000
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the stars were drawn"
}

start_long_drawing
start=$(now_ms)
"$WORK_DIR/send_close" "$GAME_WINDOW" || fail "cannot ask the window to close"
expect_quit_within_bound "closing the window during a long drawing" "$start"

start_long_drawing
start=$(now_ms)
press_to_quit ctrl+c
expect_quit_within_bound "the Ctrl+C key during a long drawing" "$start"

for signal in INT TERM; do
    start_long_drawing
    start=$(now_ms)
    kill -"$signal" "$GAME_PID"
    expect_quit_within_bound "SIG$signal during a long drawing" "$start"
done

# At the still title screen nothing is due, so only the signal itself can wake the game.
start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
sleep 0.5
start=$(now_ms)
kill -TERM "$GAME_PID"
expect_quit_within_bound "SIGTERM at the still title screen" "$start"

# Every other signal that would end a program is a quit too.
for signal in TERM HUP QUIT USR1 USR2 ALRM; do
    start_game "$game"
    wait_for_colour "the title in white" FFFFFF 10 10 45 200
    press space 1
    wait_for_colour "the star frame in red" AA0000 1 1 80 200
    start=$(now_ms)
    kill -"$signal" "$GAME_PID"
    expect_quit_within_bound "SIG$signal during the title holders' star frame" "$start"
done

start_game "$game"
reach_first_question
answer_questions 1 4 n d 3 5
wait_for_colour "the day sky" 5555FF 3 20 80 20000
sleep 0.5 # the opening tune lasts a few seconds
start=$(now_ms)
kill -INT "$GAME_PID"
expect_quit_within_bound "SIGINT while the opening tune plays" "$start"

for file in demi.hi god.hi; do
    [[ -s "$WORK_DIR/$file" ]] || fail "$file was changed"
done

# Without title files the game ends on the missing-files message, white as the title.
rm "$WORK_DIR/demi.hi" "$WORK_DIR/god.hi"
start_held_message() {
    start_game "$game" --data-dir "$WORK_DIR"
    wait_for_colour "the title in white" FFFFFF 10 10 45 200
    press space 1
    wait_for_colour "the missing-files message" FFFFFF 1 1 50 500
}

start_held_message
start=$(now_ms)
press_to_quit space
expect_quit_within_bound "a key on the held message" "$start"

start_held_message
read -r x y width height < <(window_geometry)
start=$(now_ms)
xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 1 2>/dev/null
expect_quit_within_bound "a click on the held message" "$start"

start_held_message
start=$(now_ms)
"$WORK_DIR/send_close" "$GAME_WINDOW" || fail "cannot ask the window to close"
expect_quit_within_bound "closing the window on the held message" "$start"
