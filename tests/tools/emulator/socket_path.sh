#!/usr/bin/env bash
# The emulator program and what stands at its --socket path: a regular file and another
# emulator's live socket are refused with a message and a non-zero status and left as they
# were; the socket a killed emulator left behind is taken over.
# Usage: socket_path.sh <kestal-emulator>
set -u
emulator="$1"

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $1"; exit 1; }

# Starts an emulator in the background on $1 and waits until it says it listens.
start_listening() {
    local log="$work/emulator.${#pids[@]}.log"
    "$emulator" --socket "$1" < /dev/null > "$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        grep -q "listening on" "$log" && return 0
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.05
    done
    cat "$log"
    return 1
}

# A regular file given by mistake.
file="$work/notes.txt"
printf 'keep me' > "$file"
timeout 30 "$emulator" --socket "$file" < /dev/null > "$work/file.out" 2> "$work/file.err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "started on a regular file (status $status)"
[ "$(cat "$file")" = "keep me" ] || fail "the regular file was changed"
grep -q "cannot listen on $file" "$work/file.err" || fail "no message: $(cat "$work/file.err")"
echo "regular file refused: $(cat "$work/file.err")"

# A second emulator on the socket of one that runs.
socket="$work/kestal.sock"
start_listening "$socket" || fail "the first emulator did not start"
first=${pids[-1]}
timeout 30 "$emulator" --socket "$socket" < /dev/null > "$work/second.out" 2> "$work/second.err"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "a second emulator started on a live socket (status $status)"
grep -q "another program listens" "$work/second.err" || fail "no message: $(cat "$work/second.err")"
[ -S "$socket" ] && kill -0 "$first" 2>/dev/null || fail "the first emulator lost its socket"
echo "live socket refused: $(cat "$work/second.err")"

# The first killed, its socket stays behind; the next emulator takes it.
kill -KILL "$first"
wait "$first" 2>/dev/null
[ -S "$socket" ] || fail "the killed emulator's socket is gone"
start_listening "$socket" || fail "the stale socket was not replaced"
echo "stale socket replaced"
exit 0
