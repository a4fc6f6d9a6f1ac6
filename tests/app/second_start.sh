#!/usr/bin/env bash
# A second start of the real editor while one runs: the running editor shows the information
# alert (a window of its own on the display), keeps its window and its link to the emulator,
# and the second start ends with status 0. Then the running editor is killed, which leaves its
# pipe behind, and the next start still runs as the one instance and hears a second start.
# Usage: second_start.sh <kestal-emulator> <editor binary>
set -u
emulator="$1"
editor="$2"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" bash "$0" "$@"
fi

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
runtime="$work/runtime"

fail() {
    echo "$1"
    echo "--- editor output:"; cat "$work/editor.log" 2>/dev/null
    echo "--- second start's output:"; cat "$work/second.log" 2>/dev/null
    exit 1
}

start_editor() {
    "$editor" >> "$work/editor.log" 2>&1 &
    editor_pid=$!
}

second_start() {
    timeout 60 "$editor" > "$work/second.log" 2>&1
    local status=$?
    [ "$status" -eq 0 ] || fail "the second start ended with status $status (124: it kept running)"
}

# The emulator reads commands from a pipe that stays open.
mkfifo "$work/emulator.in"
exec 3<> "$work/emulator.in"
start_emulator "$work/emulator.in"

export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket"
keep_editor_files_in_work

start_editor
start_connected 1 || fail "the editor did not complete its connection"
main_window="$(windows_of "$editor_pid" | awk '$2 == "KestalEditor" { print $1 }')"
[ -n "$main_window" ] || fail "the editor shows no window named KestalEditor"
[ -z "$(find "$runtime" -mindepth 1 -maxdepth 1 -perm /077)" ] || fail "others may enter what the editor made: $(ls -l "$runtime")"

second_start
wait_for 30 has_window "$editor_pid" "Vyn Kestal Editor" || fail "the running editor shows no alert"
windows_of "$editor_pid" | grep -qx "$main_window KestalEditor" || fail "the running editor's window is gone: $(windows_of "$editor_pid")"
echo "the second start ended with 0 and the running editor shows the alert"

# The link still works: a resynchronisation request of the module is answered with a download.
echo resync >&3
wait_for 120 downloads_completed 2 || fail "the running editor lost its link to the emulator"
echo "the running editor still talks to the emulator"

kill -KILL "$editor_pid"
wait "$editor_pid" 2>/dev/null
[ -n "$(find "$runtime" -type p)" ] || fail "the killed editor left no pipe behind, so nothing stale is tried"

start_editor
wait_for "$start_deadline" has_window "$editor_pid" "KestalEditor" || fail "the start after a killed editor opened no window"
second_start
wait_for 30 has_window "$editor_pid" "Vyn Kestal Editor" || fail "after a killed editor, the next one shows no alert for a second start"
echo "after a killed editor the next start runs and hears a second start"
exit 0
