#!/bin/bash
# The game's output a pipe whose reader is gone (as in `vlorp 2>&1 | true`): whatever the
# game says on it is dropped and the game goes on. A damaged settings file, whose warning
# comes before any window, still lets the window open; a settings write that fails in the
# middle of the game (its temporary name taken by a folder), whose warning comes then,
# leaves the game running. Each ends on SIGTERM with status 0.
# Usage: broken_pipe.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: broken_pipe.sh path/to/vlorp}")
require_tools
make_work_dir
start_xvfb
settings="$XDG_CONFIG_HOME/vlorp/settings"

# Descriptor 4: the writing end of a pipe that nobody reads any more.
mkfifo "$WORK_DIR/gone" || fail "cannot make a pipe"
exec 3<>"$WORK_DIR/gone"
exec 4>"$WORK_DIR/gone"
exec 3>&-

# The game still runs a while after saying its word, and ends on SIGTERM with status 0.
expect_game_goes_on() {
    local what=$1 since
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || {
        wait "$GAME_PID"
        fail "$what: the game ended with status $? after writing to the gone reader"
    }
    since=$(now_ms)
    kill -TERM "$GAME_PID"
    expect_quick_exit 0 "$since"
    echo "ok: $what: the game goes on, and SIGTERM ends it with status 0 in $ENDED_AFTER_MS ms"
}

damage_settings() {
    mkdir -p "$(dirname "$settings")"
    printf 'fullscreen = no\nwindow = 640x' >"$settings"
}

# Toggles the sound with Ctrl+M once the settings' temporary name is a folder, so the
# write half a second later fails.
fail_settings_write() {
    mkdir -p "$(dirname "$settings")/.settings.new"
    press ctrl+m
    sleep 1.5
}

# First with the output read, to see that each case says its word.
damage_settings
start_game "$game"
sleep 0.5
grep -q "vlorp: in the settings file .* not understood" "$WORK_DIR/game.log" ||
    fail "a damaged settings file says nothing: $(cat "$WORK_DIR/game.log")"
end_process "$GAME_PID"
GAME_PID=""
rm -rf "$XDG_CONFIG_HOME/vlorp"
start_game "$game"
fail_settings_write
grep -q "vlorp: cannot keep the settings" "$WORK_DIR/game.log" ||
    fail "a failed settings write says nothing: $(cat "$WORK_DIR/game.log")"
end_process "$GAME_PID"
GAME_PID=""

GAME_OUTPUT_FD=4
rm -rf "$XDG_CONFIG_HOME/vlorp"
damage_settings
start_game "$game"
expect_game_goes_on "a damaged settings file told to a gone reader"

rm -rf "$XDG_CONFIG_HOME/vlorp"
start_game "$game"
fail_settings_write
expect_game_goes_on "a failed settings write told to a gone reader"
