#!/bin/bash
# Full screen where no window manager carries it out (a bare X server, a kiosk), under
# Xvfb at 1920 x 1080: Alt+Enter leaves the window as it was, with the picture fitted to
# it and a word in the title; a remembered full screen opens as a window; the settings
# never take the screen's size for the window's. Then under a manager that promises
# full screen and never carries it out, the picture stays fitted to the window's real
# size. Usage: no_window_manager.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: no_window_manager.sh path/to/vlorp}")
require_tools
make_work_dir
c++ -std=c++20 -o "$WORK_DIR/idle_manager" "$here/support/idle_manager.cpp" -lX11 ||
    fail "cannot build the idle window manager"
settings="$XDG_CONFIG_HOME/vlorp/settings"
start_xvfb 1920x1080
MANAGER_PID=""
trap '[[ -n "$MANAGER_PID" ]] && end_process "$MANAGER_PID"; cleanup' EXIT

quit_game() {
    press_to_quit ctrl+q
    xdotool keyup ctrl+q 2>/dev/null
    expect_exit_status 0
}

expect_window() {
    local what=$1 expected=$2 x y width height
    read -r x y width height < <(window_geometry)
    [[ "$x $y $width $height" == "$expected" ]] ||
        fail "$what: the window is at $x $y $width $height, not $expected"
}

# The question stands whole in the window's first text row from its first column, at
# the size a 1280 x 960 window gives it: 40 columns of 16 points, 42 with the input
# mark, which blinks.
expect_question_in_place() {
    local what=$1 x y width height
    read -r x y width height < <(colour_box 55FF55)
    ((x < 16 && y < 38 && y + height <= 38 + 4)) ||
        fail "$what: the question stands at $x,$y (${width}x$height), not in the first row and column"
    ((width > 39 * 16 && width <= 42 * 16)) ||
        fail "$what: the question is $width points wide, not 40 to 42 columns of a 1280 x 960 picture"
    echo "ok: $what: the question stands at $x,$y, ${width}x$height"
}

# 1. Alt+Enter at a question: the window stays, the picture with it; the title says why.
start_game "$game"
expect_window "as it opened" "320 60 1280 960"
reach_first_question
expect_question_in_place "before Alt+Enter"
press alt+Return
sleep 1
expect_window "after Alt+Enter" "320 60 1280 960"
expect_question_in_place "after Alt+Enter"
title=$(xdotool getwindowname "$GAME_WINDOW")
[[ "$title" == "VLORP - full screen needs a window manager" ]] || fail "the title says '$title'"
sleep 3
title=$(xdotool getwindowname "$GAME_WINDOW")
[[ "$title" == "VLORP" ]] || fail "the title is still '$title' after 4 s"
echo "ok: Alt+Enter leaves the window as it was and says why in the title for a moment"
quit_game
[[ ! -e "$settings" ]] || fail "nothing changed, but the settings were written: $(cat "$settings")"

# 2. Alt+Enter and a close, twice: the next start is as before.
for round in 1 2; do
    start_game "$game"
    wait_for_colour "the title in white" FFFFFF 10 10 45 200
    press alt+Return
    sleep 0.5
    quit_game
done
start_game "$game"
expect_window "after two rounds of Alt+Enter and a close" "320 60 1280 960"
quit_game
echo "ok: Alt+Enter and a close, twice, leave the next start's window as it was"

# 3. A remembered full screen opens as a window, and stays remembered.
mkdir -p "$(dirname "$settings")"
printf 'version 1\nfullscreen yes\nwindow 0 0\nmute no\n' >"$WORK_DIR/remembered"
cp "$WORK_DIR/remembered" "$settings"
start_game "$game"
expect_window "with full screen remembered" "320 60 1280 960"
reach_first_question
expect_question_in_place "with full screen remembered"
quit_game
cmp -s "$settings" "$WORK_DIR/remembered" || fail "the settings changed: $(cat "$settings")"
echo "ok: a remembered full screen opens as a window and stays remembered"

# 4. A manager that promises full screen and never carries it out.
rm -f "$settings"
"$WORK_DIR/idle_manager" >"$WORK_DIR/manager.log" 2>&1 &
MANAGER_PID=$!
for tries in $(seq 50); do
    grep -q ready "$WORK_DIR/manager.log" && break
    sleep 0.1
done
grep -q ready "$WORK_DIR/manager.log" || fail "the idle manager did not start"
start_game "$game"
xdotool windowfocus "$GAME_WINDOW" # no manager gives it the focus
reach_first_question
expect_question_in_place "under the idle manager"
press alt+Return
sleep 1
expect_window "full screen asked for and not carried out" "320 60 1280 960"
expect_question_in_place "full screen asked for and not carried out"
quit_game
if [[ -e "$settings" ]]; then
    grep -qx 'window 0 0' "$settings" || fail "the screen's size became the window's: $(cat "$settings")"
fi
echo "ok: the picture is fitted to the window's real size whatever full screen came to"
