#!/bin/bash
# Measures what the window costs the game at its title screen under Xvfb: the time from
# start to the window (looked for every 10 ms) and to the title's first white pixels
# (looked for screenshot after screenshot), then the resident memory
# (all of it and the part that is mapped library files) and the number of threads.
# Usage: window_footprint.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/../tests/window/support/xvfb_game.bash"

game=${1:?usage: window_footprint.sh path/to/vlorp}
require_tools
make_work_dir
start_xvfb
game=$(realpath "$game")
started=$(date +%s.%N)
(cd "$WORK_DIR" && SDL_AUDIODRIVER=dummy exec "$game" >"$WORK_DIR/game.log" 2>&1) &
GAME_PID=$!
for tries in $(seq 1000); do # every 10 ms, up to 10 s
    GAME_WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" --name '^VLORP$' 2>/dev/null | head -n1)
    [[ -n "$GAME_WINDOW" ]] && break
    sleep 0.01
done
shown=$(date +%s.%N)
[[ -n "$GAME_WINDOW" ]] || fail "no VLORP window appeared: $(cat "$WORK_DIR/game.log")"
until (($(colour_pixels_in_rows FFFFFF 10 10 45) >= 200)); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its title"
done
titled=$(date +%s.%N)
sleep 1
status=/proc/$GAME_PID/status
rss=$(awk '/^VmRSS:/ { print $2 }' "$status")
file=$(awk '/^RssFile:/ { print $2 }' "$status")
threads=$(awk '/^Threads:/ { print $2 }' "$status")
awk -v a="$started" -v b="$shown" -v c="$titled" -v rss="$rss" -v file="$file" -v threads="$threads" 'BEGIN {
    printf "window_footprint: window after %.0f ms, title seen after %.0f ms; resident %.1f MB, of which %.1f MB mapped files; %d threads\n", (b - a) * 1000, (c - a) * 1000, rss / 1024, file / 1024, threads
}'
press_to_quit ctrl+c
expect_exit_status 0
