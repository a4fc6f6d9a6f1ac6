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
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
fi

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
settings="$work/.config/Drevantis/KestalEditor/KestalEditor.globals"
keys_socket="$work/keys.sock"
keys_log="$work/keys.log"

fail() {
    echo "$1"
    echo "--- editor output:"; cat "$work/editor.log" 2>/dev/null
    echo "--- settings file:"; cat "$settings" 2>/dev/null
    exit 1
}

start_emulator

# The keyboard's end of the virtual cable: notes each time the editor opens the input.
"$python" - "$keys_socket" "$keys_log" <<'PY' > /dev/null 2>&1 &
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    with open(sys.argv[2], "a") as log:
        log.write("opened\n")
PY
helper_pids+=($!)
wait_for 10 test -S "$keys_socket" || fail "the keyboard's end of the cable did not start"

export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket;Cable Keys=$keys_socket"
keep_editor_files_in_work

keyboard_opened() { [ -s "$keys_log" ]; }

# The popup of the keyboard list: a window of the editor's other than the main one.
popup_of() { windows_of "$editor_pid" | awk -v main="$main_window" '$1 != main { print $1; exit }'; }
popup_shown() { [ -n "$(popup_of)" ]; }
# Once the download's progress window has gone, which would take the click.
only_main_window() { [ "$(windows_of "$editor_pid")" = "$main_window KestalEditor" ]; }

# Opens the keyboard list (at (220, 855) of the 1440 x 920 window, 300 x 25) and chooses its
# last item, "Cable Keys". On a display without a window manager a JUCE menu may close again
# at once while the focus settles, so the whole choice is made again until the input opens.
choose_cable_keys() {
    local x y px py pw ph
    read -r x y _ _ <<< "$(geometry_of "$main_window")"
    "$click" $((x + 370)) $((y + 867)) || return 1
    wait_for 3 popup_shown || return 1
    read -r px py pw ph <<< "$(geometry_of "$(popup_of)")"
    [ -n "$ph" ] || return 1
    "$click" $((px + pw / 2)) $((py + ph - 12)) || return 1
    wait_for 5 keyboard_opened
}

round=0
for quit_signal in TERM HUP INT; do
    round=$((round + 1))
    rm -f "$settings"
    "$editor" >> "$work/editor.log" 2>&1 &
    editor_pid=$!
    wait_for 120 downloads_completed "$round" || fail "SIG$quit_signal: the editor did not complete its connection"
    main_window="$(windows_of "$editor_pid" | awk '$2 == "KestalEditor" { print $1 }')"
    [ -n "$main_window" ] || fail "SIG$quit_signal: the editor shows no window named KestalEditor"

    wait_for 60 only_main_window || fail "SIG$quit_signal: the editor shows other windows: $(windows_of "$editor_pid")"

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
