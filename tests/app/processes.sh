# Sourced by the tests of the real program: a folder of the test's own, and the editor,
# emulator and helpers it starts, all gone when the test ends however it ends.
work="$(mktemp -d)"
socket="$work/kestal.sock"
transcript="$work/transcript.txt"
emulator_pid=""
editor_pid=""
helper_pids=()

cleanup() {
    local status=${1:-$?} pid
    [ "$status" -eq 0 ] || tell_where_the_editors_stood
    for pid in "$editor_pid" "$emulator_pid" "${helper_pids[@]}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Said by a test that fails while an editor it started still runs, before that editor is
# ended: the stacks of its threads and the last requests the emulator received, so that a wait
# given up shows where the editor stood.
tell_where_the_editors_stood() {
    local pid binary
    binary="$(readlink -f "${editor:-}" 2>/dev/null)"
    for pid in "$editor_pid" "${helper_pids[@]}"; do
        [ -n "$pid" ] && [ -n "$binary" ] && is_running "$pid" || continue
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$binary" ] || continue
        echo "--- the stacks of the threads of the editor (process $pid):"
        if command -v gdb > /dev/null; then
            timeout 180 gdb -nx -q -batch -iex "set debuginfod enabled off" -p "$pid" -ex "thread apply all bt" 2>&1 \
                | grep -v -e '^\[New LWP' -e '^\[Thread debugging' -e '^Using host libthread_db'
        else
            echo "(gdb is not installed: no stacks)"
        fi
    done
    if [ -e "$transcript" ]; then
        echo "--- what the emulator received: $(wc -l < "$transcript") requests, the last ones (ms since it started, bytes):"
        tail -n 20 "$transcript"
    fi
}

# Starts the emulator on the test's socket, reading commands from the file given (none: no
# commands), and waits until it listens. Needs $emulator.
start_emulator() {
    "$emulator" --socket "$socket" --name "Vyn KESTAL Emulator" --transcript "$transcript" \
        < "${1:-/dev/null}" > "$work/emulator.log" 2>&1 &
    emulator_pid=$!
    wait_for 10 test -S "$socket" || { echo "the emulator did not start"; cat "$work/emulator.log"; exit 1; }
}

# Starts the emulator and then the editor against it over the virtual MIDI cable, keeping the
# editor's files in the test's folder and its output in $work/editor.log. Needs $emulator and
# $editor.
start_editor_on_emulator() {
    start_emulator
    export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket"
    keep_editor_files_in_work
    "$editor" > "$work/editor.log" 2>&1 &
    editor_pid=$!
}

# The editor started from now on keeps its own files in the test's folder: its settings
# (under $HOME) and its single-instance lock and pipe (under $XDG_RUNTIME_DIR).
keep_editor_files_in_work() {
    export HOME="$work"
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
}

# How long a test waits for a start of the editor to show its window or connect: the wait is
# the machine's (a sanitizer build made and started on a busy two-core machine), not the
# editor's, and only a test that fails waits it out.
start_deadline=180

# Hundredths of a second since the machine started. Waits are timed by it, never by the date
# (nor bash's SECONDS, which follows the date): a virtual machine's clock was seen to step a
# minute ahead, which ended a wait of 30 seconds at once.
uptime_cs() {
    local up
    read -r up _ < /proc/uptime
    echo "${up/./}"
}

# Runs the command after the number until it succeeds, for that many seconds at most.
wait_for() {
    local end=$(($(uptime_cs) + $1 * 100)); shift
    until "$@"; do
        [ "$(uptime_cs)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# True while the process runs (an ended child not yet waited for does not).
is_running() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" && [ "${state:0:1}" != "Z" ]
}

has_ended() { ! is_running "$1"; }

# The editor asks for the device information once each download is complete.
downloads_completed() { [ "$(grep -c "F0 75 26 10 60 0D 00 F7" "$transcript" 2>/dev/null)" = "$1" ]; }

# Waits until the editor started last ($editor_pid) has completed the download with the number
# given, the first of its own at its start; false once the start deadline has passed, and at
# once if the editor ended.
start_connected() {
    local end=$(($(uptime_cs) + start_deadline * 100))
    until downloads_completed "$1"; do
        is_running "$editor_pid" && [ "$(uptime_cs)" -lt "$end" ] || return 1
        sleep 0.1
    done
}
