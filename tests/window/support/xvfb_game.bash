# Shared steps of the real-window tests: a private Xvfb display, the built game in a
# temporary folder with two title files, keys through xdotool, and screenshots read
# for colours. Source it, then call the functions; everything is cleaned up on exit.

XVFB_PID=""
GAME_PID=""
GAME_WINDOW=""
WORK_DIR=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The tools the tests need; CI installs them, so a missing one is a failure.
require_tools() {
    local tool
    for tool in Xvfb xdotool import convert c++; do
        command -v "$tool" >/dev/null || fail "$tool is missing (install xvfb, xdotool, imagemagick)"
    done
}

# Ends a child process and waits for it, by force when it has not ended 2 s after being
# asked to.
end_process() {
    local pid=$1 watchdog
    kill "$pid" 2>/dev/null || return 0
    (sleep 2 && kill -KILL "$pid" 2>/dev/null) &
    watchdog=$!
    wait "$pid" 2>/dev/null
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
}

cleanup() {
    [[ -n "$GAME_PID" ]] && end_process "$GAME_PID"
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    [[ -n "$GAME_PID" ]] && wait "$GAME_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && wait "$XVFB_PID" 2>/dev/null
    [[ -n "$WORK_DIR" ]] && rm -rf "$WORK_DIR"
}

# A temporary folder holding the shipped title files, or two made-up ones; the game's
# settings, data and pictures folders live in it too, never in the real home.
make_work_dir() {
    WORK_DIR=$(mktemp -d)
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    export XDG_CONFIG_HOME="$WORK_DIR/config" XDG_DATA_HOME="$WORK_DIR/data"
    export XDG_PICTURES_DIR="$WORK_DIR"
    local data="${VLORP_SOURCE_DIR:-}/data"
    if [[ -f "$data/demi.hi" && -f "$data/god.hi" ]]; then
        cp "$data/demi.hi" "$data/god.hi" "$WORK_DIR/"
    else
        printf '"Smoke Lord"\r\n' >"$WORK_DIR/demi.hi"
        printf '"Smoke King"\r\n' >"$WORK_DIR/god.hi"
    fi
}

# Xvfb on a free display number, which it reports itself; its screen 1280 x 1024, or
# the size given as WIDTHxHEIGHT.
start_xvfb() {
    local number_file="$WORK_DIR/display" screen=${1:-1280x1024}
    rm -f "$number_file"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$number_file" \
        2>"$WORK_DIR/xvfb.log" &
    XVFB_PID=$!
    local tries
    for tries in $(seq 100); do
        [[ -s "$number_file" ]] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK_DIR/xvfb.log")"
        sleep 0.1
    done
    [[ -s "$number_file" ]] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n1 "$number_file")"
}

# Ends the Xvfb of start_xvfb, so that another can start with a screen of another size.
stop_xvfb() {
    [[ -n "$XVFB_PID" ]] && end_process "$XVFB_PID"
    XVFB_PID=""
}

# Starts the game, with any options after it, in the work folder and waits for its window.
# Its output goes to game.log, or to the open descriptor GAME_OUTPUT_FD when that is set.
# It plays through SDL's dummy audio driver, or the driver GAME_AUDIO_DRIVER names when
# that is set (set but empty: the one SDL finds, as on a player's desktop).
start_game() {
    local game
    game=$(realpath "$1") && [[ -x "$game" ]] || fail "no game to run at $1"
    local audio=("SDL_AUDIODRIVER=${GAME_AUDIO_DRIVER-dummy}")
    [[ -n "${GAME_AUDIO_DRIVER-dummy}" ]] || audio=(-u SDL_AUDIODRIVER)
    if [[ -n "${GAME_OUTPUT_FD:-}" ]]; then
        (cd "$WORK_DIR" && exec env "${audio[@]}" "$game" "${@:2}" >&"$GAME_OUTPUT_FD" 2>&1) &
    else
        (cd "$WORK_DIR" && exec env "${audio[@]}" "$game" "${@:2}" >"$WORK_DIR/game.log" 2>&1) &
    fi
    GAME_PID=$!
    GAME_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" --name '^VLORP$' |
        head -n1)
    [[ -n "$GAME_WINDOW" ]] || fail "no VLORP window appeared: $(cat "$WORK_DIR/game.log")"
}

press() {
    xdotool key --window "$GAME_WINDOW" "$@"
}

# A key that ends the game: the window is gone before xdotool lets the key go.
press_to_quit() {
    xdotool key --window "$GAME_WINDOW" "$@" 2>/dev/null
}

# The window's position and size on the screen, as X Y WIDTH HEIGHT.
window_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$GAME_WINDOW")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Where the pixels of the colour (hex RRGGBB) lie in the window, as the box around
# them: X Y WIDTH HEIGHT from the window's top left corner; "none" when there are none.
colour_box() {
    local hex=$1 x y width height
    read -r x y width height < <(window_geometry)
    import -window root "$WORK_DIR/box.png" 2>/dev/null || return 1
    convert "$WORK_DIR/box.png" -crop "${width}x${height}+${x}+${y}" +repage \
        -fill black +opaque "#$hex" -format '%@' info:- 2>/dev/null |
        awk -F'[x+]' '$1 + 0 == 0 { print "none"; next } { print $3, $4, $1, $2 }'
}

# The colours of a rectangle of the window (LEFT TOP WIDTH HEIGHT in its pixels, from its
# top left corner), as ImageMagick's histogram: a line "count: (...) #RRGGBB ..." a colour.
window_histogram() {
    local left=$1 top=$2 width=$3 height=$4 x y
    read -r x y _ _ < <(window_geometry)
    import -window root "$WORK_DIR/shot.png" 2>/dev/null || return 1
    convert "$WORK_DIR/shot.png" -crop "${width}x${height}+$((x + left))+$((y + top))" +repage \
        -format %c histogram:info:-
}

# How many pixels of the colour (hex RRGGBB) the histogram on standard input holds.
colour_count() {
    awk -v colour="#$1" 'index(toupper($0), toupper(colour)) { sum += $1 } END { print sum + 0 }'
}

# How many pixels of the colour (hex RRGGBB) the screen holds in the rectangle of text
# rows first..last (from 1) of a 25-row screen in the window, over the first columns.
colour_pixels_in_rows() {
    local hex=$1 first=$2 last=$3 columns=$4 width height
    read -r _ _ width height < <(window_geometry)
    local top=$(((first - 1) * height / 25)) bottom=$((last * height / 25))
    window_histogram 0 "$top" "$((columns * width / 80))" "$((bottom - top))" | colour_count "$hex"
}

# The first 18 cells of a row of text as one look shows them: "#" where a cell holds
# anything but black, "." where it is all black. The rows are those of a screen of the
# number given: 25 on the text screen, 30 on the graphics screen (where the results and
# the challenge offer show).
ink_cells() {
    local row=$1 rows=$2 x y width height
    read -r x y width height < <(window_geometry)
    import -window root "$WORK_DIR/cells.png" 2>/dev/null || return 1
    local top=$(((row - 1) * height / rows)) bottom=$((row * height / rows))
    convert "$WORK_DIR/cells.png" -crop "$((18 * width / 80))x$((bottom - top))+$x+$((y + top))" \
        +repage -fill white +opaque black -scale '18x1!' -depth 8 txt:- |
        awk -F'[(,)]' 'NR > 1 { printf "%s", ($3 + $4 + $5 > 0) ? "#" : "." }'
}

# Whether the results ask "Play Again (Y/N)? " in row 6, in any colour: the cells of its
# words inked and the blanks between them black, as no landscape, Vlorp or cloud shows.
play_again_shown() { [[ "$(ink_cells 6 30)" == "####.#####.######." ]]; }

# Waits until "Play Again" shows (or, with "gone", until it has gone), up to two minutes.
wait_for_play_again() {
    local tries
    for tries in $(seq 600); do
        if [[ ${1:-} == gone ]]; then
            play_again_shown || return 0
        else
            play_again_shown && return 0
        fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting at Play Again"
        sleep 0.2
    done
    fail "Play Again did not ${1:-come}: row 6 reads $(ink_cells 6 30)"
}

# Waits until at least `least` pixels of the colour stand in the rows, or fails.
wait_for_colour() {
    local what=$1 hex=$2 first=$3 last=$4 columns=$5 least=$6
    local count=0 tries
    for tries in $(seq 60); do
        count=$(colour_pixels_in_rows "$hex" "$first" "$last" "$columns")
        ((count >= least)) && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.25
    done
    fail "$what: only $count pixels of #$hex in rows $first to $last"
}

# Waits for the game to end and checks its exit status.
expect_exit_status() {
    local expected=$1 status tries
    for tries in $(seq 100); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
    wait "$GAME_PID"
    status=$?
    GAME_PID=""
    ((status == expected)) || fail "exit status $status, expected $expected: $(cat "$WORK_DIR/game.log")"
}

# Brings the game to the first option question: any key at the title screen, "1" at
# the processor question, then a key once the title holders' star frame runs (it
# drops keys typed before it starts). The question's pixels to wait for may be given, for
# a window smaller than two times 640 x 480.
reach_first_question() {
    wait_for_colour "the title in white" FFFFFF 10 10 45 200
    press space 1
    wait_for_colour "the star frame in red" AA0000 1 1 80 200
    press space
    wait_for_colour "the first question in light green" 55FF55 1 1 43 "${1:-1500}"
}

# Answers the option questions (10 targets at speed 4, no invisible ones, by day, five
# clouds and five trees) from the first question on, and waits for the landscape's sky
# (light blue); the opening tune then plays for about 6 s before the first flight.
answer_questions_by_day() {
    local answer
    for answer in 10 4 n d 5 5; do
        press $(echo "$answer" | sed 's/./& /g') Return
    done
    wait_for_colour "the sky in light blue" 5555FF 2 8 80 20000
}

# Milliseconds since the epoch.
now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Waits up to 5 s for the game to end, checking every 10 ms, and checks the exit status;
# ENDED_AFTER_MS is then the time from `since` (a now_ms reading) to the end.
ENDED_AFTER_MS=""
expect_quick_exit() {
    local expected=$1 since=$2 tries status
    for tries in $(seq 500); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.01
    done
    local ended
    ended=$(now_ms)
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end within 5 s"
    wait "$GAME_PID"
    status=$?
    GAME_PID=""
    ((status == expected)) || fail "exit status $status, expected $expected: $(cat "$WORK_DIR/game.log")"
    ENDED_AFTER_MS=$((ended - since))
}
