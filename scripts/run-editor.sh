#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
#
#   scripts/run-editor.sh                         the editor, looking for a module on the MIDI ports
#   scripts/run-editor.sh --emulator [OPTIONS]    the editor against the module emulator, started on
#                                                 a socket of its own and stopped when the editor quits;
#                                                 OPTIONS go to the emulator (--large, see --help)
set -euo pipefail
cd "$(dirname "$0")/.."

editor="build/release/app/KestalEditor_artefacts/RelWithDebInfo/Kestal Editor"
emulator="build/release/tools/emulator/kestal-emulator"

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${1:-}" != "--emulator" ]; then
    cmake --build build/release --target KestalEditor -j"$(nproc)"
    exec "$editor" "$@"
fi
shift

cmake --build build/release --target KestalEditor kestal-emulator -j"$(nproc)"

work="$(mktemp -d)"
socket="$work/kestal.sock"
emulator_pid=""
stop_emulator() {
    if [ -n "$emulator_pid" ]; then
        kill "$emulator_pid" 2>/dev/null || true
        wait "$emulator_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_emulator EXIT
trap 'exit 130' INT TERM

name="Vyn KESTAL Emulator"
"$emulator" --socket "$socket" --name "$name" "$@" < /dev/null > "$work/emulator.log" 2>&1 &
emulator_pid=$!
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
if [ ! -S "$socket" ]; then
    echo "The emulator did not start:"
    cat "$work/emulator.log"
    exit 1
fi

# The editor finds the emulator on the virtual MIDI cable, after the system's own ports.
KESTAL_VIRTUAL_MIDI="$name=$socket" "$editor"
