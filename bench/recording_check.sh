#!/usr/bin/env bash
# Times the program's --check on recordings, with no window and no sound: the kept ones
# (a scripted climb to King and one made in the real window), and those the benchmark
# writes (a climb to King, ten minutes of games). Prints each file's size and the time of
# a check, the best and the middle of some runs.
# Usage: recording_check.sh path/to/vlorp [path/to/vlorp_bench]
set -euo pipefail
game=$(realpath "${1:?usage: recording_check.sh path/to/vlorp [path/to/vlorp_bench]}")
bench=${2:-$(dirname "$game")/vlorp_bench}
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
recordings=("$source_dir/tests/fixtures/climb_to_king.run" "$source_dir/tests/fixtures/window_climb.run")
if [[ -x "$bench" ]]; then
    VLORP_BENCH_RECORDINGS="$work" "$bench" --benchmark_filter=check --benchmark_min_time=0.01 >/dev/null
    recordings+=("$work/climb_to_king.run" "$work/ten_minutes.run")
fi
runs=11
for recording in "${recordings[@]}"; do
    times=()
    for ((run = 0; run < runs; ++run)); do
        started=$(date +%s%N)
        (cd "$work" && "$game" --replay "$recording" --check >"$work/said" 2>&1) ||
            { echo "the check of $recording failed: $(cat "$work/said")" >&2; exit 1; }
        times+=($((($(date +%s%N) - started) / 1000)))
    done
    sorted=($(printf '%s\n' "${times[@]}" | sort -n))
    printf '%-60s %7d bytes  check: best %6.1f ms, middle %6.1f ms  (%s)\n' \
        "${recording#"$source_dir/"}" "$(stat -c %s "$recording")" \
        "$(echo "${sorted[0]} / 1000" | bc -l)" "$(echo "${sorted[$((runs / 2))]} / 1000" | bc -l)" \
        "$(sed 's/^vlorp: //' "$work/said")"
done
