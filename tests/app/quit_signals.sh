#!/usr/bin/env bash
# A keyboard input chosen in the real editor's window and, a second later, SIGTERM (a session's
# logout), SIGHUP (a closed terminal) or SIGINT (Ctrl-C): the editor ends as when its window is
# closed, with status 0 and the choice in the settings file (written otherwise only 3 seconds
# after the choice).
# Usage: quit_signals.sh <kestal-emulator> <editor binary> <pointer_click> <python3>
set -u
emulator="$1"
editor="$2"
click="$3"
python="$4"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" bash "$0" "$@"
fi

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
source "$(dirname "$0")/keyboard_choice.sh"
settings="$work/.config/Drevantis/KestalEditor/KestalEditor.globals"

fail() {
    echo "$1"
    echo "--- editor output:"; cat "$work/editor.log" 2>/dev/null
    echo "--- settings file:"; cat "$settings" 2>/dev/null
    exit 1
}

start_emulator
start_cable_keys
keep_editor_files_in_work

round=0
for quit_signal in TERM HUP INT; do
    round=$((round + 1))
    rm -f "$settings"
    "$editor" >> "$work/editor.log" 2>&1 &
    editor_pid=$!
    start_connected "$round" || fail "SIG$quit_signal: the editor did not complete its connection"
    find_main_window || fail "SIG$quit_signal: the editor shows not its main window alone: $(windows_of "$editor_pid")"

    rm -f "$keys_log"
    wait_for 90 choose_cable_keys || fail "SIG$quit_signal: choosing Cable Keys in the list did not open it"

    sleep 1 # as a user would quit, before the change is written by itself
    kill -s "$quit_signal" "$editor_pid"
    wait_for 60 has_ended "$editor_pid" || fail "SIG$quit_signal: the editor kept running"
    wait "$editor_pid"
    status=$?
    editor_pid=""
    [ "$status" -eq 0 ] || fail "SIG$quit_signal: the editor ended with status $status"
    grep -q '<VALUE name="KeyboardMidiInput" val="Cable Keys"/>' "$settings" 2>/dev/null \
        || fail "SIG$quit_signal: the keyboard choice was not saved"
    echo "SIG$quit_signal: status 0, the choice saved"
done
exit 0
