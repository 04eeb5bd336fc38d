#!/bin/bash
# Runs the built game in a real window under Xvfb at window sizes that are not whole
# multiples of the screens: after each resize the first option question must stand in
# colour 10 (85, 255, 85) in its own rows and nowhere below them, while the input mark
# blinks under it, and the picture must stay sharp: pixels that are none of the 16
# colours (the smoothing at the edges) stay fewer than the lit pixels.
# Usage: fractional_sizes_smoke.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: fractional_sizes_smoke.sh path/to/vlorp}")
require_tools
make_work_dir
start_xvfb
start_game "$game"
reach_first_question

palette="000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF"
# Prints the picture's lit pixels and its pixels of no colour of the 16, from the last
# screenshot, inside the window.
lit_and_blended() {
    local x y width height
    read -r x y width height < <(window_geometry)
    convert "$WORK_DIR/shot.png" -crop "${width}x${height}+${x}+${y}" +repage \
        -format %c histogram:info:- |
        awk -v palette="$palette" 'BEGIN { n = split(palette, p, " "); for (i = 1; i <= n; i++) known["#" p[i]] = 1 }
        { count = $1 + 0; match($0, /#[0-9A-Fa-f]+/); colour = toupper(substr($0, RSTART, 7))
          if (colour != "#000000") lit += count; if (!(colour in known)) blended += count }
        END { print lit + 0, blended + 0 }'
}

for size in 1000x750 1276x995 900x700; do
    xdotool windowsize "$GAME_WINDOW" "${size%x*}" "${size#*x}"
    wait_for_colour "the first question at $size" 55FF55 1 1 43 800
    for look in 1 2 3; do # across the mark's blink
        below=$(colour_pixels_in_rows 55FF55 3 25 80)
        ((below == 0)) || fail "at $size: $below pixels of colour 10 below the question's rows"
        sleep 0.2
    done
    read -r lit blended < <(lit_and_blended)
    ((lit > 0 && blended < lit)) || fail "at $size: $blended blended pixels against $lit lit ones"
    echo "ok: at $size the question stands sharp in its rows ($lit lit, $blended blended)"
done
press_to_quit ctrl+c
expect_exit_status 0
