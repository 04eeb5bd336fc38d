#!/bin/bash
# Measures what the window costs the game at its title screen under Xvfb: the time from
# start to the window and to the title's first white pixels, then the resident memory
# (all of it and the part that is mapped library files) and the number of threads.
# Usage: window_footprint.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/../tests/window/support/xvfb_game.bash"

game=${1:?usage: window_footprint.sh path/to/vlorp}
require_tools
make_work_dir
start_xvfb
started=$(date +%s.%N)
start_game "$game"
shown=$(date +%s.%N)
wait_for_colour "the title in white" FFFFFF 10 10 45 200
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
