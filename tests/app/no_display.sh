#!/usr/bin/env bash
# A start of the real editor without a display, with DISPLAY unset, with DISPLAY naming a
# display that is not there and one that refuses the connection: it says so in one line on the
# standard error (not Xlib's words too) and ends with status 1, leaving nothing in the
# single-instance folder for a later start to find.
# Usage: no_display.sh <editor binary>
set -u
editor="$1"

source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/private_display.sh"
keep_editor_files_in_work

# A display that takes only clients holding its key, and a start that holds none.
: > "$work/display-key"
xauth -q -f "$work/display-key" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
start_private_display -auth "$work/display-key"
: > "$work/no-key"

# A display number with no X server of this machine behind it.
absent=""
for n in $(seq 900 999); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then absent=":$n"; break; fi
done
[ -n "$absent" ] || { echo "no display number is free"; exit 1; }

# what | how the editor is started | the line it says
cases=(
    "DISPLAY unset|env -u DISPLAY|The editor needs a display for its window: DISPLAY is not set"
    "DISPLAY=$absent|env DISPLAY=$absent|The editor needs a display for its window: DISPLAY=$absent cannot be opened"
    "a refusing display|env DISPLAY=$private_display XAUTHORITY=$work/no-key|The editor needs a display for its window: DISPLAY=$private_display cannot be opened"
)

for row in "${cases[@]}"; do
    IFS='|' read -r what how line <<< "$row"
    # shellcheck disable=SC2086 # $how is the command's words
    timeout 60 $how "$editor" > "$work/out.log" 2> "$work/err.log"
    status=$?
    left="$(find "$XDG_RUNTIME_DIR/KestalEditor" -mindepth 1 2>/dev/null)"
    if [ "$status" -ne 1 ] || [ "$(cat "$work/err.log")" != "$line" ] || [ -n "$left" ]; then
        echo "$what: status $status (expected 1), left behind: ${left:-nothing}"
        echo "--- standard error (expected the one line \"$line\"):"; cat "$work/err.log"
        echo "--- standard output:"; cat "$work/out.log"
        exit 1
    fi
    echo "$what: status 1 and the line, nothing left behind"
done
exit 0
