#!/bin/bash
# Where the built game keeps its title files, in a real window: started away from any
# title file it makes the player's data folder and copies the shipped title files
# there, then shows their holders; given a folder without title files it ends with the
# missing-files message (status 0, after a key) and puts nothing there. Usage: data_folder.sh vlorp
set -u
here=$(dirname "$0")
source "$here/support/xvfb_game.bash"

game=$(realpath "${1:?usage: data_folder.sh path/to/vlorp}")
require_tools
make_work_dir
start_xvfb
data="$XDG_DATA_HOME/vlorp"
rm -f "$WORK_DIR/demi.hi" "$WORK_DIR/god.hi" # the work folder holds no title file now

start_game "$game" --scale=1
wait_for_colour "the title in white" FFFFFF 10 10 45 200
for file in demi.hi god.hi; do
    [[ -s "$data/$file" ]] || fail "no $file in the player's data folder $data"
    cmp -s "$data/$file" "$VLORP_SOURCE_DIR/data/$file" || fail "$file is not the shipped one"
done
press space 1
wait_for_colour "the title holders' star frame in red" AA0000 1 1 80 100
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
echo "ok: a fresh player's data folder gets the shipped title files"

printf '"My Own Lord"\r\n' >"$data/demi.hi"
start_game "$game" --scale=1
wait_for_colour "the title in white" FFFFFF 10 10 45 200
[[ $(cat "$data/demi.hi") == $'"My Own Lord"\r' ]] || fail "the player's demi.hi was overwritten"
press_to_quit ctrl+q
xdotool keyup ctrl+q 2>/dev/null
expect_exit_status 0
echo "ok: a player's own title file is kept"

mkdir "$WORK_DIR/empty"
start_game "$game" --scale=1 --data-dir "$WORK_DIR/empty"
wait_for_colour "the title in white" FFFFFF 10 10 45 200
press space 1
wait_for_colour "the missing-files message" FFFFFF 1 1 60 200
press_to_quit space
expect_exit_status 0
[[ -z "$(ls -A "$WORK_DIR/empty")" ]] || fail "files were put in the given folder: $(ls -A "$WORK_DIR/empty")"
echo "ok: a given folder without title files ends the game at the title files, untouched"
