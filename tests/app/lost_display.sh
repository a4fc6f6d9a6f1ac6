#!/usr/bin/env bash
# The display of the real editor goes away (its X server killed) just after a keyboard input
# was chosen in the window, before the change is written by itself 3 seconds later: the editor
# ends with status 1 and one line on the standard error, with the choice saved as a quit by
# signal saves it and its single-instance pipe removed, leaving the folder as a quit does.
# Usage: lost_display.sh <kestal-emulator> <editor binary> <pointer_click> <python3>
set -u
emulator="$1"
editor="$2"
click="$3"
python="$4"

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
source "$(dirname "$0")/keyboard_choice.sh"
source "$(dirname "$0")/private_display.sh"
settings="$work/.config/Drevantis/KestalEditor/KestalEditor.globals"

fail() {
    echo "$1"
    echo "--- editor's standard error:"; cat "$work/editor.err" 2>/dev/null
    echo "--- editor's standard output:"; cat "$work/editor.out" 2>/dev/null
    echo "--- settings file:"; cat "$settings" 2>/dev/null
    exit 1
}

# A display of the test's own, which it ends.
start_private_display
export DISPLAY="$private_display"
lost="The editor lost the connection to its display DISPLAY=$private_display and ends"

start_emulator
start_cable_keys
keep_editor_files_in_work
folder="$XDG_RUNTIME_DIR/KestalEditor"

"$editor" > "$work/editor.out" 2> "$work/editor.err" &
editor_pid=$!
start_connected 1 || fail "the editor did not complete its connection"
find_main_window || fail "the editor shows not its main window alone: $(windows_of "$editor_pid")"
[ -p "$folder/another-start" ] || fail "the editor reads no single-instance pipe: $(ls -A "$folder")"
wait_for 90 choose_cable_keys || fail "choosing Cable Keys in the list did not open it"

said_before=$(wc -c < "$work/editor.err")
kill -KILL "$private_display_pid"
wait "$private_display_pid" 2>/dev/null
wait_for 60 has_ended "$editor_pid" || fail "the editor kept running without its display"
wait "$editor_pid"
status=$?
editor_pid=""
said="$(tail -c +$((said_before + 1)) "$work/editor.err")"

[ "$status" -eq 1 ] || fail "the editor ended with status $status"
[ "$said" = "$lost" ] || fail "the editor did not say the one line \"$lost\" as it ended: \"$said\""
grep -q '<VALUE name="KeyboardMidiInput" val="Cable Keys"/>' "$settings" 2>/dev/null \
    || fail "the keyboard choice was not saved"
[ "$(ls -A "$folder")" = "lock" ] || fail "the single-instance folder holds more than a quit leaves: $(ls -A "$folder")"
echo "the display killed: status 1, the one line, the choice saved, the single-instance pipe removed"
exit 0
