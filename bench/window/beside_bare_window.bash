# The start the window benchmarks share: a bare SDL window of the size given opened first,
# then the game at that scale beside it on the same Xvfb, up to its title screen.
# Sourced after tests/window/support/xvfb_game.bash; sets BARE_PID (and GAME_PID).

# open_beside_bare_window BARE GAME SCALE
open_beside_bare_window() {
    local bare=$1 game=$2 scale=$3 size=$((640 * $3))x$((480 * $3))
    ("$bare" "$size" >"$WORK_DIR/bare.log" 2>&1) &
    BARE_PID=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$BARE_PID" --name '^bare window$' \
        >/dev/null || fail "the bare window did not open: $(cat "$WORK_DIR/bare.log")"
    start_game "$game" --scale="$scale"
    wait_for_colour "the title in white" FFFFFF 10 10 45 200
}
