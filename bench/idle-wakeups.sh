#!/bin/sh
# Idle cost of a running tembrel: context switches of all its threads (voluntary and
# nonvoluntary, from /proc/PID/task/*/status) while it is left alone, first with the panel
# open and untouched, then with it closed. Each switch is a wake-up of some thread; a laptop
# idles only when they are rare. Runs on a throw-away X desktop (Xvfb, openbox, a tint2 panel
# with its XEmbed tray) with a throw-away HOME; everything it starts is stopped by PID.
#
# Usage: bench/idle-wakeups.sh [--app PATH] [--seconds N]
#   --app PATH     the tembrel executable (default: build/release/bin/tembrel)
#   --seconds N    length of each measurement (default 60)
# Prints one line per state: "panel open: W wake-ups in N s = R per second".
# Needs: Xvfb openbox tint2 xdotool xwininfo xdpyinfo.
set -eu
export LC_ALL=C.UTF-8

root="$(cd "$(dirname "$0")/.." && pwd)"
app="$root/build/release/bin/tembrel"
seconds=60
while [ $# -gt 0 ]; do
    case "$1" in
    --app) app="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "usage: see the head of $0" >&2; exit 2 ;;
    esac
done
[ -x "$app" ] || { echo "idle-wakeups: no executable at $app" >&2; exit 2; }
for tool in Xvfb openbox tint2 xdotool xwininfo xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "idle-wakeups: $tool is missing" >&2; exit 2; }
done

desktop_name=idle-wakeups
# shellcheck source=scripts/x11-desktop.sh
. "$root/scripts/x11-desktop.sh"
desktop_start
desktop_start_tint2 /etc/xdg/tint2/tint2rc

home="$work/home"
mkdir -p "$home/.config" "$home/.cache/tembrel" "$work/run"
chmod 700 "$work/run"
data="$root/tests/data/holiday-cn"
year=$(date +%Y)
for y in "$year" $((year + 1)); do
    [ ! -f "$data/$y.json" ] || cp "$data/$y.json" "$home/.cache/tembrel/holiday-$y.json"
done
run_app() {
    exec_app "$@" &
    wait $!
}
# Replaces the calling (sub)shell with tembrel, so that a background start's PID is tembrel's.
exec_app() {
    exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$work/run" "$app" "$@"
}
panel_shown() { xdotool search --onlyvisible --name '^日历面板$' >/dev/null 2>&1; }
panel_hidden() { ! panel_shown; }

# The pointer rests away from the panel and the tray, as a user's would while reading.
xdotool mousemove 10 10
exec_app >>"$work/app.log" 2>&1 &
app_pid=$!
# The first launch opens the panel by itself.
until_ready 10 panel_shown || { echo "idle-wakeups: the panel did not open" >&2; cat "$work/app.log" >&2; exit 1; }

# Sum of both counters over the threads alive now.
switches() {
    cat /proc/"$app_pid"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { sum += $2 } END { print sum + 0 }'
}
measure() {
    sleep 3 # the entrance or exit animation and any settling
    before=$(switches)
    sleep "$seconds"
    after=$(switches)
    wakeups=$((after - before))
    echo "$1: $wakeups wake-ups in $seconds s = $(awk "BEGIN { printf \"%.2f\", $wakeups / $seconds }") per second"
}

measure "panel open"
run_app --toggle >>"$work/app.log" 2>&1
until_ready 5 panel_hidden || { echo "idle-wakeups: --toggle did not hide the panel" >&2; exit 1; }
measure "panel closed"
