# Shared steps of the real-desktop tests, on top of the real-window ones: a part of the
# desktop that cannot start on this machine skips the test (status 77, with the reason),
# the window's place read from the server, and the 4:3 picture checked in a screenshot.
source "$(dirname "${BASH_SOURCE[0]}")/../../window/support/xvfb_game.bash"

skip_status=77

skip() {
    echo "SKIP: $*" >&2
    exit "$skip_status"
}

# The tools the test needs; the test command installs them, so a missing one fails.
require_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-packages.sh --tests installs it)"
    done
}

# The window's place on the screen as X Y WIDTH HEIGHT, from the server (a window manager
# puts the window inside its frame, which xdotool's reading does not allow for).
window_place() {
    xwininfo -id "$GAME_WINDOW" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# The pixels of the colour (hex RRGGBB) and all pixels in a rectangle of a screenshot.
colour_share() {
    local shot=$1 hex=$2 width=$3 height=$4 left=$5 top=$6
    convert "$shot" -crop "${width}x${height}+${left}+${top}" +repage -format %c histogram:info:- |
        awk -v colour="#$hex" '{ all += $1 } index(toupper($0), toupper(colour)) { sum += $1 }
            END { print sum + 0, all + 0 }'
}

# Checks in a screenshot that the window shows the day landscape as a centred 4:3
# picture: black bars beside or above and below it, the sky just inside its edges, and
# the picture as large as the window allows.
check_centred_picture() {
    local what=$1 x y width height
    read -r x y width height < <(window_place)
    import -window root "$WORK_DIR/shot.png" 2>/dev/null || fail "$what: no screenshot"
    local picture_width=$width picture_height=$((width * 3 / 4))
    if ((width * 3 > height * 4)); then
        picture_height=$height picture_width=$((height * 4 / 3))
    fi
    local left=$((x + (width - picture_width) / 2)) top=$((y + (height - picture_height) / 2))
    # The sky band: text rows 2 to 8 of 25 of the picture, 4 pixels wide strips.
    local sky_top=$((top + picture_height / 25)) sky_height=$((picture_height * 7 / 25))
    local strip sky all
    for strip in "left edge:$((left + 2))" "right edge:$((left + picture_width - 6))"; do
        read -r sky all < <(colour_share "$WORK_DIR/shot.png" 5555FF 4 "$sky_height" \
            "${strip#*:}" "$sky_top")
        ((sky * 2 > all)) || fail "$what: $sky of $all pixels sky blue inside the ${strip%%:*}"
    done
    local bar black
    if ((picture_width + 8 <= width)); then
        for bar in "left bar:$x" "right bar:$((left + picture_width + 2))"; do
            read -r black all < <(colour_share "$WORK_DIR/shot.png" 000000 \
                $(((width - picture_width) / 2 - 2)) "$sky_height" "${bar#*:}" "$sky_top")
            ((black == all)) || fail "$what: the ${bar%%:*} has $((all - black)) of $all pixels not black"
        done
    fi
    if ((picture_height + 8 <= height)); then
        read -r black all < <(colour_share "$WORK_DIR/shot.png" 000000 "$width" \
            $(((height - picture_height) / 2 - 2)) "$x" "$y")
        ((black == all)) || fail "$what: the top bar has $((all - black)) of $all pixels not black"
        read -r sky all < <(colour_share "$WORK_DIR/shot.png" 5555FF "$width" 4 "$x" "$((top + 2))")
        ((sky * 2 > all)) || fail "$what: $sky of $all pixels sky blue under the picture's top"
    fi
    echo "ok: $what: a ${picture_width}x$picture_height picture centred in the ${width}x$height window"
}
