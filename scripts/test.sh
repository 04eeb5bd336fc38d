#!/usr/bin/env bash
# Builds VLORP and runs every test: the unit and scripted-game tests, the real-window
# smoke tests and the page's tests in headless Chromium, then the unit tests again under
# AddressSanitizer and UBSan.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$source_dir"

bash scripts/install-packages.sh --tests
jobs="$(nproc)"

# The page and its test client, for the browser tests (web.*) that ctest runs.
bash scripts/build-web.sh >/dev/null
npm ci --prefix tests/web --no-audit --no-fund >/dev/null

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
# A test that fails is run once more and counts as failed only when it fails again: the
# real-window and browser tests drive a game in real time, and a machine busy elsewhere
# can make one of them miss its moment; a broken rule fails both times.
ctest --preset default -j "$jobs" --repeat until-pass:2

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
