#!/bin/bash
# Records a run played in the real window under Xvfb (the questions typed, two perfect
# games shot by the target hunter, the Lord crowned with a typed name, a King challenge
# lost), then: the recording passes --check; --record never writes over it; the recording
# replays in the window to the same picture at the end, while the player's keys and the
# player's own title files stay out of it; a quit in the middle of a replay is a quit; a
# damaged recording is refused in one line. Prints the recording's size and the check's time.
# With VLORP_REFRESH_FIXTURES=1 the recording becomes tests/fixtures/window_climb.run, the
# window's recording that the page's tests replay.
# Usage: record_replay.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: record_replay.sh path/to/vlorp}")

require_tools
make_work_dir
c++ -std=c++20 -O2 -o "$WORK_DIR/hunt_targets" "$here/support/hunt_targets.cpp" -lX11 ||
    fail "cannot build the target hunter"
start_xvfb

HUNTER_PID=""
stop_hunting() {
    [[ -n "$HUNTER_PID" ]] && kill "$HUNTER_PID" 2>/dev/null && wait "$HUNTER_PID" 2>/dev/null
    HUNTER_PID=""
}
trap 'stop_hunting; cleanup' EXIT

# The screens the run waits for besides "Play Again" (play_again_shown), known the same
# way: by the inked cells and blanks of a line's start, in any colour (the questions'
# colour is one of chance, and the offer and the name prompt come in it).
challenge_offer_shown() { [[ "$(ink_cells 2 30)" == "####.######.###.##" ]]; } # Then again, any id
name_prompt_shown() { [[ "$(ink_cells 1 25)" == "######.#####.####." ]]; }     # Please enter your

answer_the_questions() {
    local answer
    for answer in 10 10 n d 1 0; do
        press $(echo "$answer" | sed 's/./& /g') Return
    done
}

# After a game the hunter should win: true once the screen that follows a won game shows
# (the test given says when), false at "Play Again", where a game it did not win
# perfectly ends.
game_won() {
    local what=$1 shown=$2 tries
    for tries in $(seq 600); do
        "$shown" && return 0
        play_again_shown && return 1
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.2
    done
    fail "neither $what nor Play Again came"
}

# The hunter is quick but not sure: a game it does not win ends at "Play Again", and the
# run goes on from the questions until it wins the two games that lead to the name prompt.
# games_missed counts the games it did not win.
games_missed=0
win_the_lords_title() {
    for _ in 1 2 3 4 5; do
        wait_for_colour "the sky in light blue" 5555FF 2 8 80 20000
        if game_won "the challenge offer" challenge_offer_shown; then
            press space
            game_won "the name prompt" name_prompt_shown && return 0
        fi
        games_missed=$((games_missed + 1))
        echo "the hunter missed a game; playing again"
        press y Return
        wait_for_play_again gone
        answer_the_questions # in a colour of chance now; the keys wait for their questions
    done
    fail "the hunter did not win two games in a row in five tries"
}

# ---- The recorded run ----
recording="$WORK_DIR/climb.run"
start_game "$game" --record "$recording"
[[ -s "$recording" ]] || fail "the recording's file is not there once the window is open"
reach_first_question
answer_the_questions
wait_for_colour "the sky in light blue" 5555FF 2 8 80 20000
xdotool mousemove --window "$GAME_WINDOW" 300 200 mousedown 1
"$WORK_DIR/hunt_targets" "$GAME_WINDOW" &
HUNTER_PID=$!
win_the_lords_title
press A l i c e Return
wait_for_colour "the Lord's banner" FFFFFF 10 10 50 200
press space
wait_for_play_again
stop_hunting
xdotool mouseup 1
press F12
sleep 3 # the replay's F12 comes in this while
press_to_quit n Return
expect_exit_status 0
[[ "$(cat "$WORK_DIR/demi.hi")" == '"Alice"'* ]] || fail "the Lord was not crowned: $(cat "$WORK_DIR/demi.hi")"
[[ -f "$WORK_DIR/vlorp-0001.png" ]] || fail "no picture of the recorded run's end"
echo "ok: a run with two perfect games and a crowning recorded in $(stat -c %s "$recording") bytes"
# VLORP_REFRESH_FIXTURES=1 keeps it as the window's recording that the page replays.
if [[ -n "${VLORP_REFRESH_FIXTURES:-}" && -n "${VLORP_SOURCE_DIR:-}" ]]; then
    cp "$recording" "$VLORP_SOURCE_DIR/tests/fixtures/window_climb.run"
fi

# ---- --record never writes over a file ----
cp "$recording" "$WORK_DIR/kept.run"
(cd "$WORK_DIR" && "$game" --record "$recording" >"$WORK_DIR/again.log" 2>&1)
status=$?
((status == 1)) || fail "--record over a file: status $status, expected 1"
grep -q "it is there already" "$WORK_DIR/again.log" || fail "--record over a file said: $(cat "$WORK_DIR/again.log")"
cmp -s "$recording" "$WORK_DIR/kept.run" || fail "--record wrote over the recording"
echo "ok: --record refuses a file that is there, in one line"

# The player's own title files change; a replay neither reads nor writes them.
printf '"Someone Else"\r\n' >"$WORK_DIR/demi.hi"
printf '"Nobody"\r\n' >"$WORK_DIR/god.hi"
player_files() { cat "$WORK_DIR/demi.hi" "$WORK_DIR/god.hi" | md5sum; }
before=$(player_files)

# ---- --check ----
started=$(date +%s%N)
(cd "$WORK_DIR" && "$game" --replay "$recording" --check >"$WORK_DIR/check.log" 2>&1)
status=$?
took_ms=$((($(date +%s%N) - started) / 1000000))
((status == 0)) || fail "--check: status $status: $(cat "$WORK_DIR/check.log")"
grep -q "the replay matched the recording" "$WORK_DIR/check.log" || fail "--check said: $(cat "$WORK_DIR/check.log")"
echo "ok: --check passes in $took_ms ms: $(cat "$WORK_DIR/check.log")"

# ---- The replay in the window ----
start_game "$game" --replay "$recording"
press x y z Return # the player's keys do not reach the game
for ((passed = 0; passed < games_missed; passed++)); do
    wait_for_play_again # after a game the hunter missed, left by the recorded "y"
    wait_for_play_again gone
done
wait_for_play_again
press F12
expect_exit_status 0
grep -q "the replay matched the recording" "$WORK_DIR/game.log" || fail "the replay said: $(cat "$WORK_DIR/game.log")"
[[ -f "$WORK_DIR/vlorp-0002.png" ]] || fail "no picture of the replay's end"
# The input mark after "Play Again (Y/N)? " blinks by the clock, so the two pictures may
# differ in its cell (row 6, column 19) and nowhere else.
differing=$(compare -metric AE "$WORK_DIR/vlorp-0001.png" "$WORK_DIR/vlorp-0002.png" null: 2>&1)
if [[ "$differing" != 0 ]]; then
    read -r width height left top < <(convert "$WORK_DIR/vlorp-0001.png" "$WORK_DIR/vlorp-0002.png" \
        -compose difference -composite -threshold 0 -trim -format "%w %h %X %Y" info:)
    ((left >= 144 && left + width <= 152 && top >= 80 && top + height <= 96)) ||
        fail "the replay's end differs from the recorded run's in $differing pixels, in ${width}x${height}$left$top"
fi
[[ "$(player_files)" == "$before" ]] || fail "a replay touched the player's title files"
echo "ok: the replay in the window ends on the recorded picture: $(grep matched "$WORK_DIR/game.log")"

# ---- A quit in the middle of a replay ----
start_game "$game" --replay "$recording"
wait_for_colour "the sky in light blue" 5555FF 2 8 80 20000
press_to_quit ctrl+q
expect_exit_status 0
[[ "$(player_files)" == "$before" ]] || fail "a quit replay touched the player's title files"
echo "ok: a quit in the middle of a replay: $(cat "$WORK_DIR/game.log")"

# ---- A damaged recording ----
head -c 200 /dev/urandom >"$WORK_DIR/damaged.run"
(cd "$WORK_DIR" && "$game" --replay "$WORK_DIR/damaged.run" >"$WORK_DIR/damaged.log" 2>&1)
status=$?
((status == 1)) || fail "a damaged recording: status $status"
[[ $(wc -l <"$WORK_DIR/damaged.log") == 1 ]] || fail "a damaged recording said: $(cat "$WORK_DIR/damaged.log")"
echo "ok: a damaged recording is refused: $(cat "$WORK_DIR/damaged.log")"
