# Private sound servers for the real-desktop tests, in the work folder, none of this
# machine's user's: PipeWire (pipewire, its session manager and pipewire-pulse, on a
# private session bus) with a null sink, or a PulseAudio socket that accepts and never
# answers. Source it after desktop.bash and make_work_dir; the servers end on exit.

SERVER_PIDS=()
stop_servers() {
    local pid
    for pid in "${SERVER_PIDS[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        end_process "$pid"
    done
    cleanup
}

start_server() {
    local name=$1
    shift
    "$@" >"$WORK_DIR/$name.log" 2>&1 &
    SERVER_PIDS=("$!" "${SERVER_PIDS[@]}")
}

# Everything the servers keep lives in the work folder; the servers' runtime folder is
# the game's too. Call before starting a server.
private_sound_environment() {
    trap stop_servers EXIT
    export HOME="$WORK_DIR" XDG_RUNTIME_DIR="$WORK_DIR/run" XDG_CONFIG_HOME="$WORK_DIR/config"
    export XDG_STATE_HOME="$WORK_DIR/state" XDG_DATA_HOME="$WORK_DIR/data"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    unset PULSE_SERVER PIPEWIRE_REMOTE SDL_AUDIODRIVER
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# PipeWire with a null sink named vlorp_tunes as the default; skips the test where it
# cannot start. PIPEWIRE_PIDS are then the two servers' processes (pipewire and
# pipewire-pulse).
PIPEWIRE_PIDS=()
start_pipewire() {
    require_commands dbus-daemon pipewire wireplumber pipewire-pulse pactl
    local tries
    start_server dbus dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS"
    for tries in $(seq 50); do
        [[ -S "$XDG_RUNTIME_DIR/bus" ]] && break
        sleep 0.1
    done
    [[ -S "$XDG_RUNTIME_DIR/bus" ]] || skip "no session bus: $(tail -n3 "$WORK_DIR/dbus.log")"
    start_server pipewire pipewire
    PIPEWIRE_PIDS=("${SERVER_PIDS[0]}")
    for tries in $(seq 50); do
        [[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]] && break
        sleep 0.1
    done
    [[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]] || skip "pipewire cannot start here: $(tail -n3 "$WORK_DIR/pipewire.log")"
    start_server wireplumber wireplumber
    start_server pipewire-pulse pipewire-pulse
    PIPEWIRE_PIDS+=("${SERVER_PIDS[0]}")
    for tries in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || skip "pipewire-pulse does not answer: $(tail -n3 "$WORK_DIR/pipewire-pulse.log")"
    pactl load-module module-null-sink sink_name=vlorp_tunes \
        sink_properties=device.description=vlorp_tunes >/dev/null || fail "no null sink"
    pactl set-default-sink vlorp_tunes || fail "cannot make the null sink the default"
}

# A PulseAudio server that takes every connection and never says a word; PULSE_SERVER
# then leads to it.
start_hung_pulse_server() {
    require_commands python3
    local socket="$WORK_DIR/hung-pulse"
    start_server hung-pulse python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)' "$socket"
    local tries
    for tries in $(seq 50); do
        [[ -S "$socket" ]] && break
        sleep 0.1
    done
    [[ -S "$socket" ]] || fail "the hung server did not start: $(cat "$WORK_DIR/hung-pulse.log")"
    export PULSE_SERVER="unix:$socket"
}
