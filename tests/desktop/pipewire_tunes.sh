#!/bin/bash
# The game's tunes through PipeWire: a private sound server (pipewire, its session
# manager and pipewire-pulse, on a private session bus, in a runtime folder of their
# own) with a null sink; the sink's monitor is recorded while the tune tool plays the
# three tunes through SDL's pulseaudio driver and, where SDL has it, its pipewire driver.
# Each note's frequency and timing must match the tune. Prints the stream's buffer as the
# server reports it. Usage: pipewire_tunes.sh path/to/vlorp path/to/record_tunes
set -u
here=$(dirname "$0")
source "$here/support/desktop.bash"

record_tunes=$(realpath "${2:?usage: pipewire_tunes.sh path/to/vlorp path/to/record_tunes}")
[[ -x "$record_tunes" ]] || fail "no tune tool at $2"
source "$here/support/sound_servers.bash"
require_commands parec pw-dump python3
make_work_dir
private_sound_environment
unset DISPLAY WAYLAND_DISPLAY
start_pipewire

# The server's view of the tune tool's stream while it plays.
report_stream() {
    local driver=$1
    sleep 2
    pactl list sink-inputs | awk -v d="$driver" '
        /application.process.binary = "record_tunes"/ { ours = 1 }
        /Sample Spe|Buffer Latency|Sink Latency/ { line[++n] = $0 }
        END { if (ours) for (k = 1; k <= n; k++) { sub(/^[ \t]+/, "", line[k]); print "stream (" d "): " line[k] } }'
    pw-dump | python3 -c '
import json, sys
for item in json.load(sys.stdin):
    props = item.get("info", {}).get("props", {})
    if props.get("application.process.binary") == "record_tunes" and props.get("media.class") == "Stream/Output/Audio":
        print("stream (%s): node.latency %s (frames/rate the stream asks the graph for)"
              % (sys.argv[1], props.get("node.latency")))' "$driver"
}

tested=0
for driver in pulseaudio pipewire; do
    recording="$WORK_DIR/$driver.raw"
    parec -d vlorp_tunes.monitor --format=float32le --rate=48000 --channels=1 \
        --latency-msec=20 --raw >"$recording" 2>"$WORK_DIR/parec.log" &
    recorder=$!
    sleep 0.3
    report_stream "$driver" >"$WORK_DIR/stream.txt" &
    reporter=$!
    SDL_AUDIODRIVER=$driver "$record_tunes" >"$WORK_DIR/tunes.log" 2>&1
    wait "$reporter"
    sleep 1 # the recorder's last fragments
    kill "$recorder" && wait "$recorder" 2>/dev/null
    if grep -q "no audio device" "$WORK_DIR/tunes.log"; then
        if [[ "$driver" == pipewire ]] && grep -qi "not available\|no available" "$WORK_DIR/tunes.log"; then
            echo "note: SDL has no pipewire driver here: $(grep 'no audio device' "$WORK_DIR/tunes.log")"
            continue
        fi
        fail "$driver: $(cat "$WORK_DIR/tunes.log")"
    fi
    cat "$WORK_DIR/stream.txt"
    python3 "$here/support/check_tunes.py" "$recording" "$record_tunes" | sed "s/^/$driver: /"
    ((PIPESTATUS[0] == 0)) || fail "$driver: the recorded tunes differ from the tunes"
    echo "ok: the three tunes through PipeWire with SDL's $driver driver match note for note"
    tested=$((tested + 1))
done
((tested > 0)) || fail "no SDL driver played through PipeWire"
