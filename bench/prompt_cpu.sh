#!/bin/bash
# Measures the processor time the game uses while it waits at the first option question
# in a real window under Xvfb, over 10 s, from utime + stime in /proc/PID/stat, and
# prints it as a share of one core (goal: under 2 %). PROMPT_CPU_WINDOW=WIDTHxHEIGHT sizes
# the window first (default: as it opens). Usage: prompt_cpu.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/../tests/window/support/xvfb_game.bash"

game=${1:?usage: prompt_cpu.sh path/to/vlorp}
seconds=${PROMPT_CPU_SECONDS:-10}
require_tools
make_work_dir
start_xvfb
start_game "$game"
reach_first_question
if [[ -n "${PROMPT_CPU_WINDOW:-}" ]]; then
    xdotool windowsize "$GAME_WINDOW" "${PROMPT_CPU_WINDOW%x*}" "${PROMPT_CPU_WINDOW#*x}"
fi
sleep 1 # let the last frames of the star frame settle

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
before=$(cpu_ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ticks)
end=$(date +%s.%N)
awk -v ticks=$((after - before)) -v hz="$ticks_per_second" -v from="$start" -v to="$end" 'BEGIN {
    used = ticks / hz; wall = to - from
    printf "prompt_cpu: %.2f s of processor time in %.2f s waiting at a prompt = %.2f %% of one core (goal: under 2 %%)\n", used, wall, 100 * used / wall
}'
press_to_quit ctrl+c
expect_exit_status 0
