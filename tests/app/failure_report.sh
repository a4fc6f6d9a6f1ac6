#!/usr/bin/env bash
# A test of the real program that fails while its editor runs says where the editor stood, before
# it ends it: the stacks of the editor's threads and the end of what the emulator received. Here
# a test fails so on purpose once the editor has connected, and what it printed is checked.
# Usage: failure_report.sh <kestal-emulator> <editor binary>
set -u
emulator="$1"
editor="$2"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" bash "$0" "$@"
fi

if [ "${3:-}" = "--fail-once-connected" ]; then
    source "$(dirname "$0")/processes.sh"
    start_editor_on_emulator
    echo "EDITOR $editor_pid"
    start_connected 1 || echo "the editor did not complete its connection"
    exit 1
fi

printed="$(bash "$0" "$emulator" "$editor" --fail-once-connected)"
status=$?
editor_pid="$(sed -n 's/^EDITOR //p' <<< "$printed")"

fail() {
    echo "$1"
    echo "--- what the failing test printed (status $status):"; echo "$printed"
    exit 1
}

[ "$status" -eq 1 ] || fail "the failing test did not end with status 1"
grep -q "^the editor did not complete" <<< "$printed" && fail "the editor did not connect, so the report cannot be judged"
grep -qx -- "--- the stacks of the threads of the editor (process $editor_pid):" <<< "$printed" \
    || fail "the failing test printed no stacks of the editor"
# A frame is named with its class only where the build keeps more than line tables.
grep -q "^#[0-9].* \(juce::MessageManager::\)\?runDispatchLoop (" <<< "$printed" || fail "the stacks show not the editor's message loop"
grep -q -- "^--- what the emulator received: [0-9]* requests" <<< "$printed" || fail "the failing test did not say what the emulator received"
grep -q " F0 75 26 10 60 0D 00 F7$" <<< "$printed" || fail "the end of what the emulator received is missing"
[ -z "$editor_pid" ] || ! kill -0 "$editor_pid" 2> /dev/null || fail "the failing test left the editor running"
echo "the failing test printed the editor's stacks and what the emulator received, and ended the editor"
exit 0
