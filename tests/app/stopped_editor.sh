#!/usr/bin/env bash
# A start made while the running editor is stopped (kill -STOP, as a hung editor) gets no
# answer: it ends with status 1 within the bound and says that the running editor does not
# answer. A start killed while it waits leaves its answer pipe, and the next start removes it.
# Continued, the editor answers the next start and shows the alert, as for any second start.
# Usage: stopped_editor.sh <kestal-emulator> <editor binary>
set -u
emulator="$1"
editor="$2"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" bash "$0" "$@"
fi

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
# A stopped editor would take the signal that ends it only once continued.
trap 'ended=$?; [ -n "$editor_pid" ] && kill -CONT "$editor_pid" 2>/dev/null; cleanup "$ended"' EXIT

# The start gives up 8 s after its request and says so: it ends within 10 s of making its
# answer pipe, just before the request. What comes before (its start-up, long for a sanitizer
# build on a busy machine) is not counted. A start that waits for ever is ended by `timeout`
# with 124.
bound_ms=10000
unanswered="Another editor runs but does not answer (none in 8 s): it may be stopped or hung"

fail() {
    echo "$1"
    echo "--- editor output:"; cat "$work/editor.log" 2>/dev/null
    for log in unanswered killed next; do
        echo "--- $log start's output:"; cat "$work/$log.log" 2>/dev/null
    done
    exit 1
}

now_ms() { echo $(($(uptime_cs) * 10)); }

start_emulator
export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket"
keep_editor_files_in_work
folder="$XDG_RUNTIME_DIR/KestalEditor"

"$editor" > "$work/editor.log" 2>&1 &
editor_pid=$!
start_connected 1 || fail "the editor did not complete its connection"

answer_pipe_made() { [ -n "$(find "$folder" -name 'answer-*')" ]; }

kill -STOP "$editor_pid"
timeout 60 "$editor" > "$work/unanswered.log" 2>&1 &
unanswered_pid=$!
helper_pids+=("$unanswered_pid")
wait_for 60 answer_pipe_made || fail "the start against the stopped editor made no answer pipe"
began=$(now_ms)
wait "$unanswered_pid"
status=$?
took=$(( $(now_ms) - began ))
[ "$status" -eq 1 ] || fail "the start against the stopped editor ended with status $status (124: it kept waiting)"
[ "$took" -le "$bound_ms" ] || fail "the start against the stopped editor ended $took ms after its request"
[ "$(cat "$work/unanswered.log")" = "$unanswered" ] || fail "the start against the stopped editor did not say that it gets no answer"
[ -z "$(find "$folder" -name 'answer-*')" ] || fail "the start that gave up left its answer pipe: $(ls "$folder")"
echo "the start against the stopped editor ended with 1 $took ms after its request and said why"

"$editor" > "$work/killed.log" 2>&1 &
killed_pid=$!
helper_pids+=("$killed_pid")
wait_for 30 test -p "$folder/answer-$killed_pid-1" || fail "the waiting start made no answer pipe: $(ls "$folder")"
kill -KILL "$killed_pid"
wait "$killed_pid" 2>/dev/null
[ -p "$folder/answer-$killed_pid-1" ] || fail "the killed start left no answer pipe, so nothing is cleared"

kill -CONT "$editor_pid"
timeout 60 "$editor" > "$work/next.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the start after the continued editor ended with status $status (124: it kept running)"
wait_for 30 has_window "$editor_pid" "Vyn Kestal Editor" || fail "the continued editor shows no alert"
[ ! -e "$folder/answer-$killed_pid-1" ] || fail "the killed start's answer pipe is still there: $(ls "$folder")"
echo "continued, the editor answers the next start, which removed the killed start's answer pipe"
exit 0
