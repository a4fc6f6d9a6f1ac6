#!/usr/bin/env bash
# The emulator program refuses a command line it cannot take with status 2, naming what is
# wrong in its first line before the usage.
# Usage: command_line.sh <kestal-emulator>
set -u
emulator="$1"

# arguments | the first line it says
cases=(
    "--socket s --latncy 5|kestal-emulator: unknown option: --latncy"
    "--socket s --latency|kestal-emulator: --latency needs a value"
    "--socket s --latency 5x|kestal-emulator: bad latency: 5x"
    "--socket s --drop zz|kestal-emulator: bad fault: zz"
    "--large|kestal-emulator: --socket PATH is required"
)

failed=0
for row in "${cases[@]}"; do
    IFS='|' read -r arguments line <<< "$row"
    # shellcheck disable=SC2086 # the arguments are words
    said="$(timeout 30 "$emulator" $arguments 2>&1 < /dev/null)"
    status=$?
    if [ "$status" -ne 2 ] || [ "$(head -n 1 <<< "$said")" != "$line" ] || ! grep -q "^usage: kestal-emulator" <<< "$said"; then
        echo "FAIL: $arguments: status $status (expected 2; first \"$line\", then the usage), said:"
        echo "$said"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "every command line refused with what is wrong, then the usage"
exit "$failed"
