#!/usr/bin/env bash
# Starts the module emulator on a socket and the real editor on the virtual MIDI cable to
# it, and waits for the editor to finish connecting by itself: the emulator's transcript
# then holds the device-information request that the editor sends once the download is
# complete. A second start of the editor must end by itself while the first runs.
# Usage: app_smoke.sh <kestal-emulator> <editor binary>
set -u
emulator="$1"
editor="$2"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" "$0" "$@"
fi

source "$(dirname "$0")/processes.sh"

start_editor_on_emulator

if ! start_connected 1; then
    echo "the editor did not complete its connection"
    echo "--- editor output:"; cat "$work/editor.log"
    exit 1
fi
echo "connected: $(wc -l < "$transcript") requests received"

# A second instance hands over to the first and ends.
timeout 60 "$editor" > "$work/second.log" 2>&1
second=$?
if [ "$second" -eq 124 ]; then echo "a second instance kept running"; exit 1; fi
kill -0 "$editor_pid" 2>/dev/null || { echo "the first instance ended"; cat "$work/editor.log"; exit 1; }
echo "second instance ended with $second; the first runs on"
exit 0
