# Sourced by the tests of the real program: a folder of the test's own, and the editor and
# emulator it starts, all gone when the test ends however it ends.
work="$(mktemp -d)"
socket="$work/kestal.sock"
transcript="$work/transcript.txt"
emulator_pid=""
editor_pid=""

cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null && wait "$editor_pid" 2>/dev/null
    [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null && wait "$emulator_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
