#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it; see usage below.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
usage: scripts/run-editor.sh [OPTIONS] [-- EMULATOR-OPTIONS]

Installs what is missing, builds the editor and starts it; without a display (DISPLAY unset,
or one that cannot be opened) it says so before the build. Without options the editor looks
for a module on the MIDI ports. Options, in any order:

  --emulator            start the module emulator on a socket of its own and connect the editor
                        to it over the virtual MIDI cable
  --large               with --emulator: a module with about 1,500 parameters
  --exchange            start a local stand-in for the maker's web host (the exchange service
                        and the version files) and point the editor at it
  --editor-version V    with --exchange: the editor version it names (default 1.1.2, this
                        editor's own: no notice)
  --firmware-version V  with --exchange: the firmware version it names (default 1.0.0: no
                        notice; the emulated module runs 2.41)
  -h, --help            this text

Everything after "--" goes to the emulator (see kestal-emulator --help), e.g.
  scripts/run-editor.sh --emulator -- --latency 20-40
What the script starts is stopped when the editor quits, and when the script is interrupted
(Ctrl-C), terminated or its terminal closed.
EOF
}

refuse() {
    echo "run-editor.sh: $1" >&2
    usage >&2
    exit 2
}

with_emulator=""
with_exchange=""
emulator_options=()
web_host_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --emulator) with_emulator=yes ;;
        --large) emulator_options+=(--large) ;;
        --exchange) with_exchange=yes ;;
        --editor-version|--firmware-version)
            [ $# -ge 2 ] || refuse "$1 needs a version"
            web_host_options+=("$1" "$2")
            shift ;;
        -h|--help) usage; exit 0 ;;
        --) shift; emulator_options+=("$@"); break ;;
        *) refuse "unknown option: $1" ;;
    esac
    shift
done
if [ -z "$with_emulator" ] && [ ${#emulator_options[@]} -gt 0 ]; then
    refuse "--large and the options after -- are the emulator's: add --emulator"
fi
if [ -z "$with_exchange" ] && [ ${#web_host_options[@]} -gt 0 ]; then
    refuse "--editor-version and --firmware-version are the local web host's: add --exchange"
fi

editor="build/release/app/KestalEditor_artefacts/RelWithDebInfo/Kestal Editor"
emulator="build/release/tools/emulator/kestal-emulator"
targets=(KestalEditor)
[ -n "$with_emulator" ] && targets+=(kestal-emulator)

# The editor's own rule, before the build that may take many minutes: DISPLAY set, and a
# display there that takes a connection. The first part needs nothing installed; xdpyinfo, for
# the second, comes with the packages.
on_linux=""
[ "$(uname -s)" = Linux ] && on_linux=yes
no_display() {
    echo "The editor needs a display for its window: $1" >&2
    exit 1
}
if [ -n "$on_linux" ] && [ -z "${DISPLAY:-}" ]; then
    no_display "DISPLAY is not set"
fi

scripts/install-deps.sh
if [ -n "$on_linux" ] && ! timeout 30 xdpyinfo > /dev/null 2>&1; then
    no_display "DISPLAY=$DISPLAY cannot be opened"
fi

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release --target "${targets[@]}" -j"$(nproc)"

work="$(mktemp -d)"
editor_pid=""
helper_pids=()
# Runs at the exit and at each of the signals that end the script. A closed terminal sends HUP
# more than once (the shell passes it on, the terminal's end sends it too), and a trap that
# runs inside another ends the script there: so every trap cleans up by itself, the first
# thing each does is to ignore the signals, and what is done once is not done again.
stop_all() {
    trap '' HUP INT TERM
    # The editor first, with the signal on which it quits as from its window.
    if [ -n "$editor_pid" ] && kill -INT "$editor_pid" 2>/dev/null; then
        for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$editor_pid" 2>/dev/null || true
        wait "$editor_pid" 2>/dev/null || true
    fi
    editor_pid=""
    for pid in "${helper_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    helper_pids=()
    rm -rf "$work"
}
trap stop_all EXIT
trap 'stop_all; exit 129' HUP
trap 'stop_all; exit 130' INT
trap 'stop_all; exit 143' TERM

if [ -n "$with_emulator" ]; then
    socket="$work/kestal.sock"
    name="Vyn KESTAL Emulator"
    "$emulator" --socket "$socket" --name "$name" "${emulator_options[@]}" < /dev/null > "$work/emulator.log" 2>&1 &
    helper_pids+=($!)
    # Up to a minute: the start of a program on a busy machine.
    for _ in $(seq 600); do [ -S "$socket" ] && break; kill -0 "${helper_pids[-1]}" 2>/dev/null || break; sleep 0.1; done
    if [ ! -S "$socket" ]; then
        said="$(tail -n 1 "$work/emulator.log")"
        echo "The emulator did not start${said:+: $said}" >&2
        exit 1
    fi
    # The editor finds the emulator on the virtual MIDI cable, after the system's own ports.
    export KESTAL_VIRTUAL_MIDI="$name=$socket"
fi

if [ -n "$with_exchange" ]; then
    # The web host writes "PORT <number>" once it listens, then a line with its address to its
    # standard error. Both files are made here, so they are there from the first look on,
    # however late the web host starts.
    : > "$work/web-host.out"
    : > "$work/web-host.err"
    python3 tools/exchange/fake_exchange_service.py "${web_host_options[@]}" > "$work/web-host.out" 2> "$work/web-host.err" &
    helper_pids+=($!)
    port=""
    # Up to a minute: Python's start on a busy machine, not a wait of the web host's own.
    for _ in $(seq 600); do
        port="$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$work/web-host.out")"
        [ -n "$port" ] && [ -s "$work/web-host.err" ] && break
        kill -0 "${helper_pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$port" ]; then
        said="$(tail -n 1 "$work/web-host.err")"
        echo "The local web host did not start${said:+: $said}" >&2
        exit 1
    fi
    cat "$work/web-host.err" >&2
    export KESTAL_WEB_BASE="http://127.0.0.1:$port"
    # The editor reaches it directly, never through a proxy of the machine's.
    export no_proxy="127.0.0.1,localhost${no_proxy:+,$no_proxy}" NO_PROXY="127.0.0.1,localhost${NO_PROXY:+,$NO_PROXY}"
fi

"$editor" &
editor_pid=$!
status=0
wait "$editor_pid" || status=$?
editor_pid=""
exit "$status"
