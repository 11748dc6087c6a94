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

# desktop_check_tools: every program the desktop and its driving need, or exit 2.
desktop_check_tools() {
    for tool in Xvfb openbox tint2 xdotool xwininfo xdpyinfo; do
        command -v "$tool" >/dev/null || { echo "$desktop_name: $tool is missing" >&2; exit 2; }
    done
}

# tembrel in a throw-away home with a runtime folder of its own. exec_app ARGS replaces the
# calling (sub)shell with $app, so that a background start's PID is tembrel's; run_app ARGS waits
# for it; app_start_with_panel starts it for the first time in $app_pid, the pointer resting away
# from the panel and the tray, and waits for the panel the first launch opens by itself.
app_home="$work/home"
exec_app() {
    exec env HOME="$app_home" XDG_CONFIG_HOME="$app_home/.config" XDG_CACHE_HOME="$app_home/.cache" \
        XDG_DATA_HOME="$app_home/.local/share" XDG_RUNTIME_DIR="$work/run" "$app" "$@"
}
run_app() {
    exec_app "$@" &
    wait $!
}
panel_window() { xdotool search --onlyvisible --name '^日历面板$' 2>/dev/null | head -n 1; }
panel_shown() { test -n "$(panel_window)"; }
panel_hidden() { ! panel_shown; }
app_start_with_panel() {
    mkdir -p "$app_home/.config" "$work/run"
    chmod 700 "$work/run"
    xdotool mousemove 10 10
    exec_app >>"$work/app.log" 2>&1 &
    app_pid=$!
    until_ready 10 panel_shown ||
        { echo "$desktop_name: the panel did not open" >&2; cat "$work/app.log" >&2; exit 1; }
}
