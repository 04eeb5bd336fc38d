#!/bin/bash
# The game under a window manager (openbox on Xvfb): the window manager's close ends the
# game promptly with status 0 at the title screen, under the opening tune and during a
# flight, and so does the window destroyed by another client (at the title screen, and in
# a crowning's star frame, whose new holder is stored); Alt+Enter goes full screen and
# back; the window manager's resizes keep the picture at 4:3, centred between black bars;
# and a remembered size opens with the window and its title bar inside the usable area,
# beside a panel too.
# Usage: openbox_window.sh path/to/vlorp path/to/record_tunes path/to/crowning_window
set -u
here=$(dirname "$0")
source "$here/support/desktop.bash"

usage="usage: openbox_window.sh path/to/vlorp path/to/record_tunes path/to/crowning_window"
game=$(realpath "${1:?$usage}")
crowning=$(realpath "${3:?$usage}")
require_tools
require_commands openbox wmctrl xwininfo
make_work_dir
c++ -std=c++20 -o "$WORK_DIR/top_panel" "$here/support/top_panel.cpp" -lX11 ||
    fail "cannot build the panel helper"
settings="$XDG_CONFIG_HOME/vlorp/settings"
start_xvfb
PANEL_PID=""

# openbox with its shipped settings only, none of this machine's user's.
XDG_CONFIG_HOME="$WORK_DIR/config" HOME="$WORK_DIR" openbox --sm-disable \
    >"$WORK_DIR/openbox.log" 2>&1 &
OPENBOX_PID=$!
trap '[[ -n "$PANEL_PID" ]] && end_process "$PANEL_PID"; end_process "$OPENBOX_PID"; cleanup' EXIT
for tries in $(seq 50); do
    wmctrl -m >/dev/null 2>&1 && break
    kill -0 "$OPENBOX_PID" 2>/dev/null || skip "openbox did not start: $(cat "$WORK_DIR/openbox.log")"
    sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || skip "openbox did not take the screen within 5 s"

close_by_window_manager() {
    local what=$1 since
    since=$(now_ms)
    wmctrl -c VLORP || fail "$what: wmctrl could not close the window"
    expect_quick_exit 0 "$since"
    ((ENDED_AFTER_MS < 1000)) || fail "$what: the game took $ENDED_AFTER_MS ms to end"
    echo "ok: the window manager's close $what ends the game with status 0 in $ENDED_AFTER_MS ms"
}

start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
close_by_window_manager "at the title screen"

# A window destroyed by another client (xdotool windowclose is XDestroyWindow) ends the
# game as a quit, on the news of its destruction (the errors of requests on the gone
# window are only let pass), and closing the gone window waits for nothing.
start_game "$game"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
sleep 0.5
since=$(now_ms)
xdotool windowclose "$GAME_WINDOW" || fail "xdotool could not destroy the window"
expect_quick_exit 0 "$since"
((ENDED_AFTER_MS < 1000)) || fail "the window destroyed: the game took $ENDED_AFTER_MS ms to end"
echo "ok: the window destroyed at the title screen ends the game with status 0 in $ENDED_AFTER_MS ms"

# So it does in a crowning's star frame, the new holder stored first.
cp "$WORK_DIR/demi.hi" "$WORK_DIR/demi.before"
start_game "$crowning"
wait_for_colour "the name prompt" FFFFFF 1 1 30 200
xdotool type --window "$GAME_WINDOW" --delay 20 Alice
press Return
wait_for_colour "the Lord's star frame" FFFFFF 22 22 80 200
since=$(now_ms)
xdotool windowclose "$GAME_WINDOW" || fail "xdotool could not destroy the window"
expect_quick_exit 0 "$since"
((ENDED_AFTER_MS < 1000)) || fail "the window destroyed: the crowning took $ENDED_AFTER_MS ms to end"
held=$(tr -d '\r' <"$WORK_DIR/demi.hi")
[[ "$held" == '"Alice"' ]] || fail "the window destroyed in the star frame: demi.hi holds $held"
cp "$WORK_DIR/demi.before" "$WORK_DIR/demi.hi"
echo "ok: the window destroyed in the star frame ends the crowning with status 0 in $ENDED_AFTER_MS ms, demi.hi holding $held"

start_game "$game"
reach_first_question
answer_questions_by_day
sleep 1
close_by_window_manager "under the opening tune"

start_game "$game"
reach_first_question
answer_questions_by_day
read -r _ _ first_width first_height < <(window_place)
check_centred_picture "the window as it opened"

press alt+Return
sleep 1
read -r _ _ width height < <(window_place)
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')
((width == screen_width && height == screen_height)) ||
    fail "Alt+Enter: the window is ${width}x$height, not the ${screen_width}x$screen_height screen"
check_centred_picture "full screen"
press alt+Return
sleep 1
read -r _ _ width height < <(window_place)
((width == first_width && height == first_height)) ||
    fail "Alt+Enter again: the window is ${width}x$height, not ${first_width}x$first_height as before"
check_centred_picture "back from full screen"

wmctrl -r VLORP -e 0,20,20,1000,600 || fail "wmctrl could not resize the window"
sleep 1
check_centred_picture "resized by wmctrl to a wide window"
xdotool windowsize "$GAME_WINDOW" 600 700 || fail "xdotool could not resize the window"
sleep 1
check_centred_picture "resized by xdotool to a tall window"

sleep 5 # past the opening tune: a target is in flight
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its first flight"
close_by_window_manager "during a flight"

# The window, its title bar and its bottom edge inside the usable area: the screen from
# the given top down.
check_frame_inside() {
    local what=$1 top=$2 expected=$3 x y width height left right frame_top bottom
    read -r x y width height < <(window_place)
    read -r left right frame_top bottom < <(xprop -id "$GAME_WINDOW" _NET_FRAME_EXTENTS |
        awk -F'= ' '{ gsub(",", ""); print $2 }')
    [[ -n "$bottom" ]] || fail "$what: openbox gave the window no frame"
    read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')
    ((y - frame_top >= top && y + height + bottom <= screen_height && x >= 0 &&
        x + width <= screen_width)) ||
        fail "$what: the window ${width}x$height at $x,$y with its frame ($left $right $frame_top $bottom) is not inside the area from $top down"
    [[ "${width}x$height" == "$expected" ]] || fail "$what: the window is ${width}x$height, not $expected"
    echo "ok: $what: ${width}x$height at $x,$y, its title bar from $((y - frame_top)) down"
}

mkdir -p "$(dirname "$settings")"
printf 'version 1\nfullscreen no\nwindow 1280 1024\nmute no\n' >"$settings"
start_game "$game"
sleep 1
check_frame_inside "a remembered window as large as the screen" 0 1280x960
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0

"$WORK_DIR/top_panel" 100 &
PANEL_PID=$!
for tries in $(seq 50); do
    xprop -root _NET_WORKAREA | grep -q '= 0, 100, ' && break
    sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q '= 0, 100, ' || fail "openbox did not make room for the panel"
printf 'version 1\nfullscreen no\nwindow 1280 960\nmute no\n' >"$settings"
start_game "$game"
sleep 1
check_frame_inside "a remembered 1280 x 960 beside a 100-point panel" 100 640x480
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
grep -qx 'window 1280 960' "$settings" || fail "the fit changed the remembered size: $(cat "$settings")"
