#!/bin/bash
# Ctrl+M turns the sound off and on, and the choice sticks; --mute starts without sound
# and --sound with it, for their run only: a change of another setting (the window's
# size) writes the settings without them.
# The sound goes through SDL's disk driver into a file, which holds only zero bytes
# while the sound is off. Each run goes to the opening tune of a game and quits there
# with Ctrl+Q. Usage: mute_key.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: mute_key.sh path/to/vlorp}")
require_tools
make_work_dir
settings="$XDG_CONFIG_HOME/vlorp/settings"
start_xvfb

# Starts the game with its sound going into the file $1, with the options after it.
start_recorded_game() {
    local sound=$1
    shift
    (cd "$WORK_DIR" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" exec "$game" --scale=1 "$@" \
        >"$WORK_DIR/game.log" 2>&1) &
    GAME_PID=$!
    GAME_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" --name '^VLORP$' |
        head -n1)
    [[ -n "$GAME_WINDOW" ]] || fail "no VLORP window appeared: $(cat "$WORK_DIR/game.log")"
}

# From the title screen, with the keys given pressed there, to 3 s into a game.
play_to_the_tunes() {
    wait_for_colour "the title in white" FFFFFF 10 10 45 200
    [[ $# -gt 0 ]] && press "$@"
    sleep 0.3
    press space 1
    wait_for_colour "the star frame in red" AA0000 1 1 80 200
    press space
    wait_for_colour "the first question in light green" 55FF55 1 1 43 500
    for answer in 3 4 n d 0 0; do
        press "$answer" Return
        sleep 0.2
    done
    sleep 3
    press_to_quit ctrl+q
    xdotool keyup ctrl+q 2>/dev/null
    expect_exit_status 0
}

# "silent" or "sound", from a recording that must have run for a while.
heard() {
    local size
    size=$(stat -c %s "$1" 2>/dev/null || echo 0)
    ((size > 48000 * 4)) || fail "the sound device recorded only $size bytes"
    cmp -s -n "$size" "$1" /dev/zero && echo silent || echo sound
}

start_recorded_game "$WORK_DIR/muted.raw"
play_to_the_tunes ctrl+m
[[ $(heard "$WORK_DIR/muted.raw") == silent ]] || fail "Ctrl+M did not turn the sound off"
grep -qx 'mute yes' "$settings" || fail "the sound's state did not stick: $(cat "$settings" 2>&1)"
echo "ok: Ctrl+M turns the sound off"

start_recorded_game "$WORK_DIR/unmuted.raw"
play_to_the_tunes ctrl+m
[[ $(heard "$WORK_DIR/unmuted.raw") == sound ]] || fail "Ctrl+M did not turn the sound on again"
grep -qx 'mute no' "$settings" || fail "the sound's state did not stick: $(cat "$settings")"
echo "ok: the next start is muted from the settings (else Ctrl+M would mute it), Ctrl+M turns the sound on"

# Resizes the window, which writes the settings once the change has rested.
resize_window() {
    xdotool windowsize "$GAME_WINDOW" "$1" "$2" || fail "xdotool could not resize the window"
    sleep 1
    grep -qx "window $1 $2" "$settings" || fail "the resize was not written: $(cat "$settings")"
}

start_recorded_game "$WORK_DIR/option.raw" --mute
wait_for_colour "the title in white" FFFFFF 10 10 45 200
resize_window 800 600
play_to_the_tunes
[[ $(heard "$WORK_DIR/option.raw") == silent ]] || fail "--mute did not start without sound"
grep -qx 'mute no' "$settings" || fail "--mute changed the settings: $(cat "$settings")"
echo "ok: --mute starts without sound and leaves the settings alone"

sed -i 's/^mute no$/mute yes/' "$settings"
start_recorded_game "$WORK_DIR/sound.raw" --sound
wait_for_colour "the title in white" FFFFFF 10 10 45 200
resize_window 720 540
play_to_the_tunes
[[ $(heard "$WORK_DIR/sound.raw") == sound ]] || fail "--sound did not start with sound"
grep -qx 'mute yes' "$settings" || fail "--sound changed the settings: $(cat "$settings")"
echo "ok: --sound starts with sound over a stored mute and leaves the settings alone"
