#!/usr/bin/env bash
# Builds VLORP and starts the built game, with any options given (see --help). The game
# keeps its title files in the player's data folder, filled from the shipped ones.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$source_dir/scripts/install-packages.sh"
cmake -S "$source_dir" -B "$source_dir/build-play" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVLORP_TESTS=OFF -DVLORP_BENCHMARKS=OFF >/dev/null
cmake --build "$source_dir/build-play" --target vlorp
exec "$source_dir/build-play/vlorp" "$@"
