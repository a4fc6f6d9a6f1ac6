#!/usr/bin/env bash
# The real editor's window shows its pages on a display that offers OpenGL (GLX), drawn through
# JUCE's OpenGL context (a window of the context's own inside the editor's), and on a display
# that does not, drawn by JUCE's own painting; on both it connects, and a quit ends it with 0.
# Usage: drawing.sh <kestal-emulator> <editor binary> <screen_colours>
set -u
emulator="$1"
editor="$2"
screen_colours="$3"

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
source "$(dirname "$0")/private_display.sh"

fail() {
    echo "$1"
    echo "--- editor output:"; cat "$work/editor.log" 2>/dev/null
    exit 1
}

# Pages, tabs and the bottom bar in their colours and shades, not one blank fill.
shows_its_pages() { [ "$("$screen_colours" "$main_window" 2>/dev/null || echo 0)" -ge 100 ]; }
child_windows() { xwininfo -children -id "$main_window" | sed -n 's/^ *\([0-9]*\) child.*$/\1/p'; }

start_emulator
export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket"
keep_editor_files_in_work

# what | Xvfb's options | windows inside the editor's (the OpenGL context's)
rows=(
    "a display without GLX||0"
    "a display with GLX|+extension GLX|1"
)
round=0
for row in "${rows[@]}"; do
    IFS='|' read -r what options inside <<< "$row"
    round=$((round + 1))
    # shellcheck disable=SC2086 # the options are Xvfb's words
    start_private_display $options
    export DISPLAY="$private_display"
    "$editor" >> "$work/editor.log" 2>&1 &
    editor_pid=$!
    start_connected "$round" || fail "$what: the editor did not complete its connection"
    main_window="$(windows_of "$editor_pid" | awk '$2 == "KestalEditor" { print $1 }')"
    [ -n "$main_window" ] || fail "$what: the editor shows no window named KestalEditor"
    wait_for 60 shows_its_pages || fail "$what: the window shows $("$screen_colours" "$main_window") colours, not its pages"
    [ "$(child_windows)" = "$inside" ] || fail "$what: $(child_windows) windows inside the editor's, not $inside"

    kill -TERM "$editor_pid"
    wait_for 60 has_ended "$editor_pid" || fail "$what: the editor kept running after SIGTERM"
    wait "$editor_pid"
    status=$?
    editor_pid=""
    [ "$status" -eq 0 ] || fail "$what: the editor ended with status $status"
    kill "$private_display_pid"
    wait "$private_display_pid" 2>/dev/null
    echo "$what: connected, the pages shown, $inside windows inside the editor's, status 0"
done
exit 0
