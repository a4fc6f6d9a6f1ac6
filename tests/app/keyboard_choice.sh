# Sourced after processes.sh and windows.sh by the tests of the real program that choose a MIDI
# keyboard input in its window: a second end of the virtual cable, "Cable Keys", that notes
# each time the editor opens it. Needs $python and $click (pointer_click).
keys_socket="$work/keys.sock"
keys_log="$work/keys.log"

# Starts the keyboard's end of the cable and exports KESTAL_VIRTUAL_MIDI with it after the
# emulator's; start_emulator comes first.
start_cable_keys() {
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
    wait_for 10 test -S "$keys_socket" || { echo "the keyboard's end of the cable did not start"; exit 1; }
    export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket;Cable Keys=$keys_socket"
}

keyboard_opened() { [ -s "$keys_log" ]; }

# The popup of the keyboard list: a window of the editor's other than the main one.
popup_of() { windows_of "$editor_pid" | awk -v main="$main_window" '$1 != main { print $1; exit }'; }
popup_shown() { [ -n "$(popup_of)" ]; }
# Once the download's progress window has gone, which would take the click.
only_main_window() { [ "$(windows_of "$editor_pid")" = "$main_window KestalEditor" ]; }

# Sets $main_window to the editor's main window, once it shows only that one; false if it
# does not within a minute.
find_main_window() {
    main_window="$(windows_of "$editor_pid" | awk '$2 == "KestalEditor" { print $1 }')"
    [ -n "$main_window" ] && wait_for 60 only_main_window
}

# Opens the keyboard list (at (220, 855) of the 1440 x 920 window, 300 x 25) and chooses its
# last item, "Cable Keys". On a display without a window manager a JUCE menu may close again
# at once while the focus settles, so the whole choice is made again until the input opens; a
# list still open is not clicked again, which would close it.
choose_cable_keys() {
    local x y px py pw ph
    if ! popup_shown; then
        read -r x y _ _ <<< "$(geometry_of "$main_window")"
        "$click" $((x + 370)) $((y + 867)) || return 1
        wait_for 3 popup_shown || return 1
    fi
    # JUCE takes a click on a menu made within 250 ms of its opening for the end of the press
    # that opened it, and ignores it; no hand is that quick.
    sleep 0.5
    read -r px py pw ph <<< "$(geometry_of "$(popup_of)")"
    [ -n "$ph" ] || return 1
    "$click" $((px + pw / 2)) $((py + ph - 12)) || return 1
    wait_for 5 keyboard_opened
}
