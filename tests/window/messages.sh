#!/bin/bash
# What the built game says on the terminal when something is amiss, each in one line of
# its own: help or version that cannot be written (a full device) ends with status 1;
# an argument with a line end in it is shown escaped; a data folder that cannot be made
# is named with the way out, and the game ends with status 1 before any window; without
# a sound device the game says so once and plays on in silence.
# Usage: messages.sh path/to/vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: messages.sh path/to/vlorp}")
require_tools
make_work_dir

expect_said() {
    local what=$1 expected_status=$2 expected=$3 status=$4 said=$5
    ((status == expected_status)) || fail "$what: status $status, not $expected_status: $said"
    [[ "$said" == "$expected" ]] || fail "$what: said '$said', not '$expected'"
    echo "ok: $what: status $status, '$said'"
}

for option in help version; do
    said=$("$game" "--$option" 2>&1 >/dev/full)
    expect_said "--$option on a full device" 1 \
        "vlorp: cannot write the $option: No space left on device" $? "$said"
done

said=$("$game" $'--mute\nx' 2>&1 >/dev/null | head -n1)
status=$("$game" $'--mute\nx' >/dev/null 2>&1; echo $?)
expect_said "an argument with a line end" 2 "vlorp: unknown option '--mute\\nx'" "$status" "$said"
"$game" $'--mute\nx' 2>&1 | sed -n 2p | grep -q '^Usage: vlorp' ||
    fail "the usage does not follow the one line"

start_xvfb
mkdir -p "$WORK_DIR/blocked" "$WORK_DIR/empty"
printf 'a file where a folder should be' >"$WORK_DIR/blocked/.local"
said=$(cd "$WORK_DIR/empty" && HOME="$WORK_DIR/blocked" XDG_DATA_HOME="" SDL_AUDIODRIVER=dummy \
    timeout 20 "$game" 2>&1)
expect_said "a data folder that cannot be made" 1 \
    "vlorp: cannot make the data folder $WORK_DIR/blocked/.local/share/vlorp: Not a directory; give a folder for the title files with --data-dir" \
    $? "$said"
[[ -z "$(ls -A "$WORK_DIR/empty")" ]] || fail "files were put in the current folder"

# No sound device: ALSA with an empty configuration has none to open.
: >"$WORK_DIR/alsa.conf"
(cd "$WORK_DIR" && SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$WORK_DIR/alsa.conf" exec "$game" \
    >"$WORK_DIR/game.log" 2>&1) &
GAME_PID=$!
GAME_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" --name '^VLORP$' |
    head -n1)
[[ -n "$GAME_WINDOW" ]] || fail "no VLORP window appeared: $(cat "$WORK_DIR/game.log")"
reach_first_question
answer_questions_by_day
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
(($(wc -l <"$WORK_DIR/game.log") == 1)) && grep -q '^vlorp: no sound device (.*): the game plays on without sound$' "$WORK_DIR/game.log" ||
    fail "without a sound device the game said: $(cat "$WORK_DIR/game.log")"
echo "ok: without a sound device: '$(cat "$WORK_DIR/game.log")', and the game plays on"
