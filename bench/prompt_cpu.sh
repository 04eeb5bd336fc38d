#!/bin/bash
# What the game costs while it waits, beside a bare SDL window that waits for events on
# the same Xvfb over the same seconds: at the title screen, in the title holders' star
# frame, at the first option question (the blinking mark) and at "Play Again (Y/N)?".
# For each: the processor time as a share of one core (utime + stime of /proc/PID/stat,
# and the scheduler's run time of every thread, which resolves below a clock tick), the
# wake-ups a second (voluntary context switches of every thread) and the X server's
# share; then how soon a SIGINT ends the game at the last prompt. Where the game shows
# something changing (the star frame's 30 phases a second, the mark's 4 blinks), a bare
# window changing one small square as often is measured right after, as what any SDL
# window costs that shows a change so often; in the star frame also a bare window that
# fills and pushes what a phase of the star frame changes, as what any SDL window costs
# to show that change without drawing it as the game does.
# PROMPT_CPU_SCALES: the window sizes, as multiples of 640 x 480 (default "2 3": 1280 x 960
# and 1920 x 1440); PROMPT_CPU_ROUNDS: rounds of them all (default 1);
# PROMPT_CPU_SECONDS: seconds at each place (default 10).
# Usage: prompt_cpu.sh path/to/vlorp [path/to/vlorp_bare_window]
set -u
here=$(dirname "$0")
source "$here/../tests/window/support/xvfb_game.bash"
source "$here/window/beside_bare_window.bash"

game=$(realpath "${1:?usage: prompt_cpu.sh path/to/vlorp [path/to/vlorp_bare_window]}")
bare=$(realpath "${2:-$(dirname "$game")/vlorp_bare_window}")
seconds=${PROMPT_CPU_SECONDS:-10}
scales=${PROMPT_CPU_SCALES:-2 3}
rounds=${PROMPT_CPU_ROUNDS:-1}
[[ -x "$bare" ]] || fail "no bare window at $bare (it is built beside the game)"
BARE_PID=""
ANCHOR_PID=""
ticks_per_second=$(getconf CLK_TCK)

# The counters of a process: utime + stime in clock ticks, the run time of its threads in
# nanoseconds and their voluntary context switches.
counters() {
    local pid=$1 ticks run=0 switches=0 task
    ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    for task in /proc/"$pid"/task/*; do
        run=$((run + $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)))
        switches=$((switches + $(awk '/^voluntary_ctxt_switches/ { print $2 }' \
            "$task/status" 2>/dev/null || echo 0)))
    done
    echo "$ticks $run $switches"
}

# Measures the game, the bare window and the X server over the same seconds at a place,
# and prints one line for it with the goal given.
measure() {
    local size=$1 place=$2 goal=$3 game_before bare_before x_before start end
    game_before=$(counters "$GAME_PID")
    bare_before=$(counters "$BARE_PID")
    x_before=$(counters "$XVFB_PID")
    start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    echo "$game_before $(counters "$GAME_PID") $bare_before $(counters "$BARE_PID")" \
        "$x_before $(counters "$XVFB_PID")" |
        awk -v hz="$ticks_per_second" -v wall="$(echo "$end - $start" | bc -l)" \
            -v size="$size" -v place="$place" -v goal="$goal" '{
            # The share of one core by the ticks and by the run time, and wake-ups a second,
            # of the process whose counters start at field i (before) and i + 3 (after).
            for (p = 0; p < 3; ++p) {
                i = 1 + 6 * p
                ticks[p] = 100 * ($(i + 3) - $i) / hz / wall
                run[p] = 100 * ($(i + 4) - $(i + 1)) / 1e9 / wall
                wakes[p] = ($(i + 5) - $(i + 2)) / wall
            }
            printf "prompt_cpu %s %s: vlorp %.2f %% of a core (run time %.2f %%), %.1f wake-ups a second; bare window %.2f %% (%.2f %%), %.1f a second; X server %.2f %% (goal: %s)\n",
                size, place, ticks[0], run[0], wakes[0], ticks[1], run[1], wakes[1], run[2], goal
        }'
}

# A bare window changing a small square so many times a second (or, given "stars", what
# a phase of the star frame changes), measured over the same seconds while the game stays
# where it is.
measure_changing_anchor() {
    local size=$1 place=$2 changes=$3 kind=${4:-} before after start end
    local what="a small square"
    [[ $kind == stars ]] && what="the star frame's areas"
    ("$bare" "$size" "$changes" ${kind:+"$kind"} >"$WORK_DIR/anchor.log" 2>&1) &
    ANCHOR_PID=$!
    sleep 1
    before=$(counters "$ANCHOR_PID")
    start=$(date +%s.%N)
    sleep "$seconds"
    end=$(date +%s.%N)
    after=$(counters "$ANCHOR_PID")
    end_process "$ANCHOR_PID"
    ANCHOR_PID=""
    echo "$before $after" | awk -v hz="$ticks_per_second" -v wall="$(echo "$end - $start" | bc -l)" \
        -v size="$size" -v place="$place" -v changes="$changes" -v what="$what" '{
        printf "prompt_cpu %s %s anchor: a bare window changing %s %d times a second %.2f %% of a core (run time %.2f %%), %.1f wake-ups a second\n",
            size, place, what, changes, 100 * ($4 - $1) / hz / wall, 100 * ($5 - $2) / 1e9 / wall,
            ($6 - $3) / wall
    }'
}

# One window size: the bare window, then the game beside it through its waiting places.
measure_at_scale() {
    local scale=$1 size=$((640 * $1))x$((480 * $1)) answer since
    open_beside_bare_window "$bare" "$game" "$scale"
    sleep 1 # the start's last work settles
    measure "$size" "title screen" "at most 0.1 %, at most 1 wake-up a second"
    press space 1
    wait_for_colour "the star frame in red" AA0000 1 1 80 200
    measure "$size" "star frame" "at most 1 %"
    measure_changing_anchor "$size" "star frame" 30
    measure_changing_anchor "$size" "star frame" 30 stars
    press space
    wait_for_colour "the first question in light green" 55FF55 1 1 43 1500
    sleep 1
    measure "$size" "first question" "at most 0.1 %, at most 10 wake-ups a second"
    measure_changing_anchor "$size" "first question" 4
    for answer in 1 1 n d 0 0; do # one target, crossing fast, by day, bare landscape
        press "$answer" Return
        sleep 0.2
    done
    wait_for_play_again
    sleep 4 # the miss tune ends
    measure "$size" "Play Again" "at most 0.1 %, at most 10 wake-ups a second"
    since=$(now_ms)
    kill -INT "$GAME_PID"
    expect_quick_exit 0 "$since"
    echo "prompt_cpu $size quit: SIGINT at Play Again ended the game in $ENDED_AFTER_MS ms (goal: within 100 ms)"
    end_process "$BARE_PID"
    BARE_PID=""
}

require_tools
make_work_dir
trap 'for pid in "$BARE_PID" "$ANCHOR_PID"; do [[ -n "$pid" ]] && end_process "$pid"; done; cleanup' EXIT
start_xvfb 2560x1600
for _ in $(seq "$rounds"); do
    for scale in $scales; do
        measure_at_scale "$scale"
    done
done
