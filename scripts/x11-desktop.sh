# Sourced by the desktop scripts: a throw-away X desktop (Xvfb, openbox, a tint2 panel with its
# XEmbed tray) in a folder of its own, $work. The caller names itself in $desktop_name for its
# messages and keeps the program it starts in $app_pid; on exit everything is stopped by PID and
# $work is removed.
work="$(mktemp -d)"
xvfb_pid=""
openbox_pid=""
tint2_pid=""
app_pid=""
stop() {
    for pid in $app_pid $tint2_pid $openbox_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $app_pid $tint2_pid $openbox_pid $xvfb_pid; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# until_ready SECONDS COMMAND...: retries every 0.1 s.
until_ready() {
    tries=$(($1 * 10))
    shift
    while [ "$tries" -gt 0 ]; do
        if "$@" >/dev/null 2>&1; then return 0; fi
        tries=$((tries - 1))
        sleep 0.1
    done
    return 1
}

# Xvfb and openbox, with DISPLAY exported. The desktop gets no session bus: the tray is tint2's.
# The screen is $desktop_size, 800x480 unless the caller sets it.
desktop_start() {
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
    # Xvfb picks a free display number itself and writes it to the descriptor.
    Xvfb -displayfd 3 -screen 0 "${desktop_size:-800x480}x24" -noreset -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    until_ready 10 test -s "$work/display" ||
        { echo "$desktop_name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    until_ready 10 xdpyinfo || { echo "$desktop_name: display $DISPLAY does not answer" >&2; exit 1; }
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
}

# desktop_start_tint2 RCFILE: the panel, once its window is there.
desktop_start_tint2() {
    tint2 -c "$1" >"$work/tint2.log" 2>&1 &
    tint2_pid=$!
    until_ready 10 sh -c 'xwininfo -root -tree | grep -q "\"tint2\": (\"tint2\""' ||
        { echo "$desktop_name: tint2 did not start" >&2; exit 1; }
}
