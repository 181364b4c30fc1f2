# Sourced by the scripts that need a virtual display.
#
#   start_xvfb <number file> <log> [display number]
#
# Starts Xvfb (800x600x24, no TCP, no server reset when its last client goes)
# on the given display or on a free one it picks itself, and waits up to 30 s
# until it writes its number, which it does once it takes connections.
# Sets XVFB_PID, and DISPLAY when it started; returns 1 when it did not.
start_xvfb() {
    local ready=$1 log=$2
    Xvfb ${3:+":$3"} -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$ready" >"$log" 2>&1 &
    XVFB_PID=$!
    local _
    for _ in $(seq 300); do
        [ -s "$ready" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$ready" ] || return 1
    export DISPLAY=":$(head -n1 "$ready")"
}
