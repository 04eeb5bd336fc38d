#!/usr/bin/env bash
# Builds VLORP and starts it in the player's data folder, which holds demi.hi and god.hi.
# The shipped title files are copied there only when missing, never over a player's own.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$source_dir/scripts/install-packages.sh"
cmake -S "$source_dir" -B "$source_dir/build-play" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVLORP_TESTS=OFF -DVLORP_BENCHMARKS=OFF >/dev/null
cmake --build "$source_dir/build-play" --target vlorp

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/vlorp"
mkdir -p "$data_dir"
for file in demi.hi god.hi; do
    [ -e "$data_dir/$file" ] || cp "$source_dir/data/$file" "$data_dir/$file"
done
cd "$data_dir"
exec "$source_dir/build-play/vlorp"
