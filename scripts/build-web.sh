#!/usr/bin/env bash
# Builds VLORP for the browser with emscripten into one folder that any static file
# server can serve: index.html, vlorp.js, vlorp.wasm and the font's licence, nothing
# fetched from elsewhere. Usage: build-web.sh [folder] (default: build-web/page).
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$source_dir/build-web"
page_dir="$(realpath -m "${1:-$build_dir/page}")"

bash "$source_dir/scripts/install-packages.sh" --web

# Debian's emscripten runs on Debian's python3 and finds acorn in Debian's node modules.
export PATH="/usr/bin:$PATH"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$source_dir/web" -B "$build_dir/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -Dpage_dir="$page_dir" >/dev/null
cmake --build "$build_dir/wasm" -j "${VLORP_JOBS:-$(nproc)}"
echo "The page is in $page_dir (serve it with scripts/serve-web.sh)"
