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

desktop_name=idle-wakeups
# shellcheck source=scripts/x11-desktop.sh
. "$root/scripts/x11-desktop.sh"
desktop_check_tools
desktop_start
desktop_start_tint2 /etc/xdg/tint2/tint2rc

# Holidays cached as a download leaves them, so that no fetch runs while it is measured.
mkdir -p "$app_home/.cache/tembrel"
data="$root/tests/data/holiday-cn"
year=$(date +%Y)
for y in "$year" $((year + 1)); do
    [ ! -f "$data/$y.json" ] || cp "$data/$y.json" "$app_home/.cache/tembrel/holiday-$y.json"
done
app_start_with_panel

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
