#!/usr/bin/env bash
# Runs the page's tests in headless Chromium. Usage: run_browser_tests.sh EXPECTED_FRAMES
# PAGE_FOLDER, where EXPECTED_FRAMES is the tool that writes the scripted host's frames
# and PAGE_FOLDER the page scripts/build-web.sh built. Whatever is missing fails the test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
expected_tool="${1:?usage: run_browser_tests.sh EXPECTED_FRAMES PAGE_FOLDER}"
page_folder="${2:?usage: run_browser_tests.sh EXPECTED_FRAMES PAGE_FOLDER}"

fail() { echo "web tests: $*" >&2; exit 1; }
[ -f "$page_folder/index.html" ] && [ -f "$page_folder/vlorp.wasm" ] ||
    fail "no page in $page_folder: scripts/build-web.sh builds it (scripts/test.sh does)"
command -v node >/dev/null || fail "node is missing"
[ -x "${VLORP_CHROMIUM:-/usr/bin/chromium}" ] || fail "chromium is missing (scripts/install-packages.sh --tests)"
[ -d "$here/node_modules/puppeteer-core" ] ||
    fail "puppeteer-core is missing: npm ci --prefix tests/web (scripts/test.sh does)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$expected_tool" >"$work/expected.json"
export VLORP_WEB_EXPECTED="$work/expected.json"
export VLORP_WEB_PAGE="$(realpath "$page_folder")"
cd "$here"
exec node --test --test-concurrency=1 ${VLORP_WEB_TESTS:-$here/*.test.mjs}
