#!/bin/bash
# What the window costs the game at its title screen, beside a bare SDL window in the same
# run under one Xvfb. First the start: the time from starting the program to its window's
# mapping and to its first picture (the title's name in white, the bare window's white),
# seen from outside by vlorp_first_picture, both at 1280 x 960, FOOTPRINT_STARTS starts
# each (default 10) taken in turns, as medians and ranges. Then at each window size of
# FOOTPRINT_SCALES (multiples of 640 x 480; default "2 3") the memory at the title, 1 s
# after it shows: resident in all, the program's own (anonymous) part, the mapped files,
# the peak of resident memory, and the threads; the bare window's beside it.
# Usage: window_footprint.sh path/to/vlorp [path/to/vlorp_bare_window [path/to/vlorp_first_picture]]
set -u
here=$(dirname "$0")
source "$here/../tests/window/support/xvfb_game.bash"
source "$here/window/beside_bare_window.bash"

game=$(realpath "${1:?usage: window_footprint.sh path/to/vlorp [bare window [first picture]]}")
bare=$(realpath "${2:-$(dirname "$game")/vlorp_bare_window}")
first_picture=$(realpath "${3:-$(dirname "$game")/vlorp_first_picture}")
starts=${FOOTPRINT_STARTS:-10}
scales=${FOOTPRINT_SCALES:-2 3}
[[ -x "$bare" && -x "$first_picture" ]] ||
    fail "no vlorp_bare_window or vlorp_first_picture beside the game (they are built with it)"
BARE_PID=""

# "median (lowest to highest)" of numbers, one a line.
spread() {
    sort -n | awk '{ value[NR] = $1 } END {
        median = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
        printf "%.1f ms (%.1f to %.1f)", median, value[1], value[NR]
    }'
}

# The memory line of a process from its /proc status.
memory_of() {
    awk '/^VmRSS:/ { rss = $2 } /^RssAnon:/ { own = $2 } /^RssFile:/ { file = $2 }
         /^VmHWM:/ { peak = $2 } /^Threads:/ { threads = $2 }
         END { printf "resident %.1f MB, own %.1f MB, mapped files %.1f MB, peak %.1f MB, %d threads",
               rss / 1024, own / 1024, file / 1024, peak / 1024, threads }' "/proc/$1/status"
}

require_tools
make_work_dir
trap '[[ -n "$BARE_PID" ]] && end_process "$BARE_PID"; cleanup' EXIT
start_xvfb 2560x1600
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

for _ in $(seq "$starts"); do
    (cd "$WORK_DIR" && "$first_picture" "$game" --scale=2) >>"$WORK_DIR/game.times" ||
        fail "the game's first picture: $(cat "$WORK_DIR/game.times")"
    "$first_picture" "$bare" 1280x960 >>"$WORK_DIR/bare.times" ||
        fail "the bare window's first picture"
done
# The start's line for one program, from its times.
start_line() {
    local name=$1 times=$2 goal=$3
    echo "window_footprint start: $name at 1280x960: first picture after" \
        "$(awk '{ print $4 }' "$times" | spread) from the start," \
        "window mapped after $(awk '{ print $2 }' "$times" | spread)," \
        "picture after mapping $(awk '{ print $4 - $2 }' "$times" | spread); $starts starts$goal"
}
start_line vlorp "$WORK_DIR/game.times" " (goal: at most 50 ms to the title's picture)"
start_line "bare window" "$WORK_DIR/bare.times" ""

for scale in $scales; do
    size=$((640 * scale))x$((480 * scale))
    open_beside_bare_window "$bare" "$game" "$scale"
    sleep 1
    echo "window_footprint memory $size: vlorp $(memory_of "$GAME_PID"); bare window $(memory_of "$BARE_PID")"
    press_to_quit ctrl+c
    expect_exit_status 0
    end_process "$BARE_PID"
    BARE_PID=""
done
