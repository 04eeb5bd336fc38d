#!/bin/bash
# The window fits the screen it opens on, under Xvfb without a window manager: a
# remembered size larger than the screen is made the largest that fits (two or one
# times 640 x 480 here), and so is a --scale that does not fit, which says so in one
# line; the window lies wholly on the screen, the picture is the centred 4:3 rectangle,
# and the remembered size stays in the settings for a larger screen. A settings file
# edited by hand (CR LF, tabs, a line it does not know, no last line end) gives its
# size, with one warning, and is left as it is.
# Usage: window_fit.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/../desktop/support/desktop.bash"

game=$(realpath "${1:?usage: window_fit.sh path/to/vlorp}")
require_tools
make_work_dir
settings="$XDG_CONFIG_HOME/vlorp/settings"
printf 'version 1\nfullscreen no\nwindow 1600 1200\nmute no\n' >"$WORK_DIR/remembered"

# Checks that the window lies on the screen at the size given.
check_window_on_screen() {
    local what=$1 expected=$2 x y width height screen_width screen_height
    read -r x y width height < <(window_place)
    read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')
    ((x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height)) ||
        fail "$what: the window ${width}x$height at $x,$y is not on the ${screen_width}x$screen_height screen"
    [[ "${width}x$height" == "$expected" ]] || fail "$what: the window is ${width}x$height, not $expected"
    echo "ok: $what: ${width}x$height at $x,$y on the ${screen_width}x$screen_height screen"
}

# A remembered size on screens smaller than it.
for case in 1280x1024:1280x960 800x600:640x480; do
    screen=${case%%:*}
    start_xvfb "$screen"
    mkdir -p "$(dirname "$settings")"
    cp "$WORK_DIR/remembered" "$settings"
    start_game "$game"
    check_window_on_screen "1600 x 1200 remembered on a $screen screen" "${case#*:}"
    reach_first_question 500
    answer_questions_by_day
    check_centred_picture "1600 x 1200 remembered on a $screen screen"
    press_to_quit ctrl+q
    xdotool keyup ctrl+q 2>/dev/null
    expect_exit_status 0
    cmp -s "$settings" "$WORK_DIR/remembered" ||
        fail "the fit changed the remembered size: $(cat "$settings")"
    stop_xvfb
done
echo "ok: the remembered size stays in the settings"

# A --scale that does not fit opens the largest that does and says so in one line.
rm -f "$settings"
start_xvfb 1920x1080
for scale in 3 10; do
    start_game "$game" -w -s "$scale"
    check_window_on_screen "--scale $scale on 1920 x 1080" 1280x960
    reach_first_question
    answer_questions_by_day
    check_centred_picture "--scale $scale on 1920 x 1080"
    press_to_quit ctrl+q
    xdotool keyup ctrl+q 2>/dev/null
    expect_exit_status 0
    said=$(cat "$WORK_DIR/game.log")
    [[ "$said" == "vlorp: a window at scale $scale ($((640 * scale)) x $((480 * scale))) does not fit the screen's 1920 x 1080: it opens at 1280 x 960" ]] ||
        fail "--scale $scale said: $said"
    echo "ok: --scale $scale says in one line that it does not fit"
done
[[ ! -e "$settings" ]] || fail "a --scale reached the settings: $(cat "$settings")"

printf 'version 1\r\nwindow\t800 600\r\nzoom 2\r\nmute\tyes' >"$WORK_DIR/edited"
cp "$WORK_DIR/edited" "$settings"
start_game "$game"
check_window_on_screen "a settings file edited by hand" 800x600
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
said=$(cat "$WORK_DIR/game.log")
[[ "$said" == "vlorp: in the settings file $settings, line 3 is not understood and skipped" ]] ||
    fail "the hand-edited file gave: $said"
cmp -s "$settings" "$WORK_DIR/edited" || fail "the hand-edited file was rewritten: $(cat -A "$settings")"
echo "ok: a hand-edited settings file gives its size, with one warning, and is left as it is"
