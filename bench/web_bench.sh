#!/usr/bin/env bash
# The page's figures beside the window's, in one run: the size of every file the page
# carries, as served and compressed (gzip -9; goal under 300 KB in all), the time to its
# first picture (goal under 1 s from 127.0.0.1), target flights against the nominal 32
# frames (within 1 %), and the processor time while the game waits (the title screen, the
# star frame, the first question, "Play Again"), beside an empty tab; then the window's
# figures, beside a bare SDL window (bench/prompt_cpu.sh). Exits 0 after a complete run.
# Needs the page (scripts/build-web.sh), the test client (npm ci --prefix tests/web) and,
# for the window's figures, the default build (build/) with Xvfb. Usage: bench/web_bench.sh
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
page="$source_dir/build-web/page"
bench_page="$source_dir/build-web/wasm/bench-page"
[ -f "$page/vlorp.wasm" ] || { echo "no page: run scripts/build-web.sh" >&2; exit 1; }
# The timing pages, with the toolchain's setting of scripts/build-web.sh.
PATH="/usr/bin:$PATH" NODE_PATH="/usr/share/nodejs" \
    cmake --build "$source_dir/build-web/wasm" --target bench_page >/dev/null

# The work folder and the Xvfb of the window's figures go on every way out.
work=$(mktemp -d)
xvfb=""
end_xvfb() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
    fi
}
trap 'end_xvfb; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

total_plain=0
total_gzip=0
files=0
for path in "$page"/*; do
    file="$(basename "$path")"
    plain=$(stat -c %s "$path")
    packed=$(gzip -9 -c "$path" | wc -c)
    printf 'web size: %-20s %8d bytes, %8d gzip -9\n' "$file" "$plain" "$packed"
    total_plain=$((total_plain + plain))
    total_gzip=$((total_gzip + packed))
    files=$((files + 1))
done
printf 'web size: all %d files %8d bytes, %8d gzip -9 = %.1f KB (goal: under 300 KB)\n' \
    "$files" "$total_plain" "$total_gzip" "$(echo "$total_gzip / 1024" | bc -l)"

without="$bench_page/vlorp_size_without_asyncify.wasm"
printf 'web size: vlorp.wasm without Asyncify %d bytes, %d gzip -9 (what Asyncify adds: %+d gzip -9)\n' \
    "$(stat -c %s "$without")" "$(gzip -9 -c "$without" | wc -c)" \
    "$(($(gzip -9 -c "$page/vlorp.wasm" | wc -c) - $(gzip -9 -c "$without" | wc -c)))"

node "$source_dir/bench/web/measure_page.mjs" "$page" "$bench_page"

if [ -x "$source_dir/build/vlorp_window_bench" ] && command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy \
        "$source_dir/build/vlorp_window_bench" | sed 's/^/window /'
    end_xvfb
    VLORP_SOURCE_DIR="$source_dir" bash "$source_dir/bench/prompt_cpu.sh" "$source_dir/build/vlorp" |
        sed 's/^/window /'
else
    echo "window: no build/vlorp_window_bench or no Xvfb; the window's figures are left out"
fi
