#!/usr/bin/env bash
# A start made while the running editor quits becomes the next editor. The quit is slow as
# with an upload in flight: the web host stalls the requests the editor makes as it starts and
# connects (its version check, the module's firmware check and the exchange panel's look-up of
# the user), and the editor cancels each and waits for its thread as it quits.
# Usage: start_during_quit.sh <kestal-emulator> <editor binary> <python3> <fake_exchange_service.py>
set -u
emulator="$1"
editor="$2"
python="$3"
service="$4"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -extension GLX" bash "$0" "$@"
fi

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/windows.sh"
export no_proxy=127.0.0.1

fail() {
    echo "$1"
    echo "--- first editor's output:"; cat "$work/editor.log" 2>/dev/null
    echo "--- later start's output:"; cat "$work/later.log" 2>/dev/null
    exit 1
}

start_emulator

"$python" "$service" > "$work/service.out" 2> "$work/service.err" &
helper_pids+=($!)
service_listens() { grep -q '^PORT ' "$work/service.out"; }
wait_for 30 service_listens || { echo "the web host did not start"; cat "$work/service.err"; exit 1; }
web="http://127.0.0.1:$(awk '/^PORT / { print $2; exit }' "$work/service.out")"

# A control request to the web host; prints its answer.
control() {
    "$python" -c 'import sys, urllib.request
print(urllib.request.urlopen(sys.argv[1], data=sys.argv[2].encode(), timeout=10).read().decode())' "$web/__control" "$1"
}
for key in /products/kestal/editorappversion.txt /verifyversion.asp find; do
    control "{\"cmd\": \"behave\", \"key\": \"$key\", \"mode\": \"stall\"}" > /dev/null || fail "the web host took no control request"
done
# The editor's version check, the module's firmware check and a look-up of the user, each held.
# (How many look-ups there are depends on whether the module's machine ID came before the first.)
requests_stalled() {
    local log
    log="$(control '{"cmd": "log"}')"
    grep -q 'editorappversion.txt' <<< "$log" && grep -q 'verifyversion.asp' <<< "$log" && grep -q 'a=find' <<< "$log"
}

export KESTAL_WEB_BASE="$web"
export KESTAL_VIRTUAL_MIDI="Vyn KESTAL Emulator=$socket"
keep_editor_files_in_work

"$editor" > "$work/editor.log" 2>&1 &
editor_pid=$!
first_pid=$editor_pid
start_connected 1 || fail "the editor did not complete its connection"
wait_for 60 requests_stalled || fail "the editor's requests did not reach the web host: $(control '{"cmd": "log"}' | grep -o '"target": "[^"]*"' | tr '\n' ' ')"

kill -TERM "$first_pid"
sleep 0.05 # as the user starts the editor again right after quitting it
"$editor" > "$work/later.log" 2>&1 &
later_pid=$!
helper_pids+=($later_pid)

wait_for 60 has_ended "$first_pid" || fail "the first editor did not end"
wait "$first_pid"
status=$?
editor_pid=""
[ "$status" -eq 0 ] || fail "the first editor ended with status $status"

is_running "$later_pid" || { wait "$later_pid"; fail "the start made during the quit ended with status $?"; }
wait_for "$start_deadline" has_window "$later_pid" "KestalEditor" || fail "the start made during the quit shows no window: $(ls -l "$XDG_RUNTIME_DIR/KestalEditor")"
[ -z "$(windows_of "$first_pid")" ] || fail "the first editor still shows a window"
echo "the start made during the quit is the editor now"
exit 0
