# shellcheck shell=bash
# Shared by the system tests (sourced): a virtual X display, the program's main window, its keys and clipboard.
# Everything started here is ended by its own process id when the test ends.

readonly MAIN_TITLE='Tessora - Farbfundus'
readonly START_TIMEOUT=20 # seconds until a window must be there
readonly QUIT_TIMEOUT=20  # seconds until the program must have ended after Datei → Beenden

fail() {
    echo "FAIL: $TEST_NAME: $*"
    exit 1
}

started_pids=()
app_pid=''
scratch=$(mktemp -d)
chmod 755 "$scratch" # an unprivileged user must reach the folders made below it
cleanup() {
    local pid
    for pid in $app_pid "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    chmod -R u+w "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor once it accepts clients.
start_display() {
    exec 3>"$scratch/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 >"$scratch/xvfb.log" 2>&1 &
    started_pids+=($!)
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || fail "Xvfb gave no display number: $(cat "$scratch/xvfb.log")"
    DISPLAY=":$(head -n1 "$scratch/display")"
    export DISPLAY
}

# Prints the id of the visible window with exactly this title, once it is there.
wait_for_window() {
    timeout "$START_TIMEOUT" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}

# Without a window manager nobody activates a window; the input focus is enough for Qt to treat it as active.
# A key that arrives before a menu is open is lost, hence the pauses.
send_keys() {
    local window=$1 key
    shift
    xdotool windowfocus --sync "$window" || return 1
    sleep 0.3
    for key in "$@"; do
        xdotool key --clearmodifiers "$key" || return 1
        sleep 0.4
    done
}

# Copies colour 1 of the selected entry as "r,g,b" through the function menu (F5) and prints the clipboard.
# KEYS, if given, first move the selection in the list. The clipboard starts empty: the program that owned it
# before has ended, and there is no clipboard manager on the virtual display.
copied_colour() {
    local window=$1 text
    shift
    for _ in 1 2 3; do
        send_keys "$window" "$@" F5 Down Right Down Down Return
        for _ in $(seq 1 20); do
            text=$(xclip -o -selection clipboard 2>/dev/null)
            [ -n "$text" ] && break
            sleep 0.1
        done
        [ -n "$text" ] && break
    done
    printf '%s' "$text"
}

# Ends the program through Datei → Beenden and checks that it ends with exit code 0.
quit_program() {
    local window=$1 pid=$2 status
    for _ in 1 2 3; do
        kill -0 "$pid" 2>/dev/null || break
        send_keys "$window" alt+d e
        for _ in $(seq 1 $((QUIT_TIMEOUT * 10 / 3))); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after Datei → Beenden"
    wait "$pid"
    status=$?
    app_pid=''
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}
