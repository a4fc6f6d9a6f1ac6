# Sourced after processes.sh by the tests of the real program that need a display of their own:
# one they may end, or one that refuses connections.

# Starts Xvfb on a display number it finds free and waits until it takes connections; sets
# $private_display (":N") and $private_display_pid. Arguments go to Xvfb (e.g. -auth FILE,
# after which it takes only clients that hold the key in that file). Without OpenGL, as the
# test command's display, unless "+extension GLX" is among them.
start_private_display() {
    local numbered="$work/display-number.$RANDOM"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -extension GLX "$@" 3> "$numbered" > "$work/xvfb.log" 2>&1 &
    private_display_pid=$!
    helper_pids+=("$private_display_pid")
    wait_for 30 test -s "$numbered" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    private_display=":$(head -n 1 "$numbered")"
}
