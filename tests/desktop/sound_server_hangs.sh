#!/bin/bash
# A sound server that hangs never holds the game: with PULSE_SERVER leading to a socket
# that takes the connection and never answers, and SDL left to find its audio driver as
# on a player's desktop, the game shows its title screen within the bound, says in one
# line that it plays without sound, and goes on; the close button, SIGTERM and Ctrl+Q,
# given while the server still keeps the game's audio waiting, each end it at once with
# status 0; and a crowning ended in its star frame stores its new holder.
# Usage: sound_server_hangs.sh path/to/vlorp path/to/record_tunes path/to/crowning_window
set -u
here=$(dirname "$0")
source "$here/support/desktop.bash"
source "$here/support/sound_servers.bash"

usage="usage: sound_server_hangs.sh path/to/vlorp path/to/record_tunes path/to/crowning_window"
game=$(realpath "${1:?$usage}")
crowning=$(realpath "${3:?$usage}")
start_bound_ms=3000
quit_bound_ms=1000
silent_line="vlorp: the sound server does not answer; playing without sound"

require_tools
make_work_dir
private_sound_environment
c++ -std=c++20 -o "$WORK_DIR/send_close" "$here/../window/support/send_close.cpp" -lX11 ||
    fail "cannot build the close helper"
start_xvfb
start_hung_pulse_server
GAME_AUDIO_DRIVER=""

since=$(now_ms)
start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
started=$(($(now_ms) - since))
((started <= start_bound_ms)) || fail "the title screen took $started ms to show"
echo "ok: the title screen shows within $started ms of the start"
sleep 1.5
grep -qxF "$silent_line" "$WORK_DIR/game.log" ||
    fail "no word that the sound is off: $(cat "$WORK_DIR/game.log")"
(($(wc -l <"$WORK_DIR/game.log") == 1)) || fail "more than one line said: $(cat "$WORK_DIR/game.log")"
press space 1
wait_for_colour "the star frame in red" AA0000 1 1 80 200
echo "ok: the game goes on without sound, saying so in one line"
end_process "$GAME_PID"
GAME_PID=""

# Each quit at once after the window opens, while the audio still waits for the server.
quit_while_audio_waits() {
    local what=$1
    shift
    start_game "$game"
    since=$(now_ms)
    "$@"
    expect_quick_exit 0 "$since"
    ((ENDED_AFTER_MS <= quit_bound_ms)) || fail "$what: the game took $ENDED_AFTER_MS ms to end"
    echo "ok: $what while the audio waits ends the game with status 0 in $ENDED_AFTER_MS ms"
}
terminate_game() {
    kill -TERM "$GAME_PID"
}
close_window() {
    "$WORK_DIR/send_close" "$GAME_WINDOW" || fail "cannot ask the window to close"
}
quit_while_audio_waits "the close button" close_window
quit_while_audio_waits "SIGTERM" terminate_game
quit_while_audio_waits "Ctrl+Q" press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null

cp "$WORK_DIR/demi.hi" "$WORK_DIR/demi.before"
start_game "$crowning"
wait_for_colour "the name prompt" FFFFFF 1 1 30 200
xdotool type --window "$GAME_WINDOW" --delay 20 Alice
press Return
wait_for_colour "the Lord's star frame" FFFFFF 22 22 80 200
since=$(now_ms)
kill -TERM "$GAME_PID"
expect_quick_exit 0 "$since"
((ENDED_AFTER_MS <= quit_bound_ms)) || fail "the crowning took $ENDED_AFTER_MS ms to end"
held=$(tr -d '\r' <"$WORK_DIR/demi.hi")
[[ "$held" == '"Alice"' ]] || fail "SIGTERM in the star frame: demi.hi holds $held"
echo "ok: SIGTERM in a star frame ends the crowning with status 0 in $ENDED_AFTER_MS ms, demi.hi holding $held"
