#!/usr/bin/env bash
# Serves the page built by build-web.sh on this machine only: http://127.0.0.1:8000/
# (another port as the first argument, another folder as the second).
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8000}"
page_dir="${2:-$source_dir/build-web/page}"
[ -f "$page_dir/index.html" ] || { echo "no page in $page_dir: run scripts/build-web.sh" >&2; exit 1; }
echo "VLORP: http://127.0.0.1:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page_dir"
