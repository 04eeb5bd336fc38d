#!/bin/bash
# A sound server that stops never holds a quit: the game plays its opening tune through
# a private PipeWire, the server is then frozen with SIGSTOP (pipewire and pipewire-pulse
# both), and the close button, SIGTERM and Ctrl+Q each end the game at once with status 0,
# through the audio driver SDL finds and through each of SDL's two for PipeWire; a
# crowning ended in its star frame stores its new holder.
# Usage: sound_server_stops.sh path/to/vlorp path/to/record_tunes path/to/crowning_window
set -u
here=$(dirname "$0")
source "$here/support/desktop.bash"
source "$here/support/sound_servers.bash"

usage="usage: sound_server_stops.sh path/to/vlorp path/to/record_tunes path/to/crowning_window"
game=$(realpath "${1:?$usage}")
crowning=$(realpath "${3:?$usage}")
quit_bound_ms=1000

require_tools
make_work_dir
private_sound_environment
c++ -std=c++20 -o "$WORK_DIR/send_close" "$here/../window/support/send_close.cpp" -lX11 ||
    fail "cannot build the close helper"
require_commands pw-dump python3
start_xvfb
start_pipewire

# Whether the server plays a stream of the program (named by its file's name).
server_plays() {
    pw-dump 2>/dev/null | python3 -c '
import json, sys
for item in json.load(sys.stdin):
    props = item.get("info", {}).get("props", {})
    if props.get("application.process.binary") == sys.argv[1] and props.get("media.class") == "Stream/Output/Audio":
        sys.exit(0)
sys.exit(1)' "$1"
}

freeze_server() {
    kill -STOP "${PIPEWIRE_PIDS[@]}" || fail "cannot stop the server"
    sleep 0.5
}

thaw_server() {
    kill -CONT "${PIPEWIRE_PIDS[@]}"
    sleep 0.5
}

# The game through the driver, in its opening tune when the server freezes; then the quit.
quit_with_server_frozen() {
    local what=$1 driver=$2
    shift 2
    GAME_AUDIO_DRIVER=$driver
    start_game "$game"
    reach_first_question
    answer_questions_by_day
    server_plays vlorp || fail "$what: the game plays nothing through the server: $(cat "$WORK_DIR/game.log")"
    freeze_server
    local since
    since=$(now_ms)
    "$@"
    expect_quick_exit 0 "$since"
    thaw_server
    ((ENDED_AFTER_MS <= quit_bound_ms)) || fail "$what: the game took $ENDED_AFTER_MS ms to end"
    echo "ok: $what with the server stopped ends the game with status 0 in $ENDED_AFTER_MS ms"
}
terminate_game() {
    kill -TERM "$GAME_PID"
}
close_window() {
    "$WORK_DIR/send_close" "$GAME_WINDOW" || fail "cannot ask the window to close"
}
ctrl_q() {
    press_to_quit ctrl+q
    xdotool keyup ctrl+q 2>/dev/null
}

quit_with_server_frozen "the close button (the driver SDL finds)" "" close_window
quit_with_server_frozen "SIGTERM (the driver SDL finds)" "" terminate_game
quit_with_server_frozen "Ctrl+Q (the driver SDL finds)" "" ctrl_q
quit_with_server_frozen "SIGTERM (SDL's pulseaudio driver)" pulseaudio terminate_game
quit_with_server_frozen "SIGTERM (SDL's pipewire driver)" pipewire terminate_game

GAME_AUDIO_DRIVER=""
cp "$WORK_DIR/demi.hi" "$WORK_DIR/demi.before"
start_game "$crowning"
wait_for_colour "the name prompt" FFFFFF 1 1 30 200
server_plays crowning_window || fail "the crowning plays nothing through the server"
xdotool type --window "$GAME_WINDOW" --delay 20 Alice
press Return
wait_for_colour "the Lord's star frame" FFFFFF 22 22 80 200
freeze_server
since=$(now_ms)
kill -TERM "$GAME_PID"
expect_quick_exit 0 "$since"
thaw_server
((ENDED_AFTER_MS <= quit_bound_ms)) || fail "the crowning took $ENDED_AFTER_MS ms to end"
held=$(tr -d '\r' <"$WORK_DIR/demi.hi")
[[ "$held" == '"Alice"' ]] || fail "SIGTERM in the star frame: demi.hi holds $held"
echo "ok: SIGTERM in a star frame with the server stopped ends the crowning with status 0 in $ENDED_AFTER_MS ms, demi.hi holding $held"
