# Sourced by the tests of the real program that look at its windows on the display.

# The viewable top-level windows of a process, one "ID NAME" a line.
windows_of() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
        xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $1" || continue
        xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" || continue
        echo "$id $(xprop -id "$id" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p')"
    done
}

has_window() { windows_of "$1" | cut -d' ' -f2- | grep -qxF "$2"; }

# "X Y WIDTH HEIGHT" of a window on the screen.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
