#!/bin/sh
# Resident memory of a running tembrel before and after its open panel has been paged through
# every month, as a user drives it: Page Up to January 1901, Page Down to December 2099, Home
# back to today. Reads VmRSS from /proc/PID/status at the opening, after the walk, with the
# panel closed (--toggle) and opened again. Runs on a throw-away X desktop (Xvfb, openbox, a
# tint2 panel with its XEmbed tray) with a throw-away HOME; everything it starts is stopped by PID.
#
# Usage: bench/panel-memory.sh [--app PATH] [--delay MS]
#   --app PATH   the tembrel executable (default: build/release/bin/tembrel)
#   --delay MS   between key presses (default 40: each press moves the spring's target on, so
#                every month passes the centre, though not every one comes to rest there)
# Prints one line per moment: "opening: N MB", "after every month: N MB (+D)", and so on.
# Needs: Xvfb openbox tint2 xdotool xwininfo xdpyinfo.
set -eu
export LC_ALL=C.UTF-8

root="$(cd "$(dirname "$0")/.." && pwd)"
app="$root/build/release/bin/tembrel"
delay=40
while [ $# -gt 0 ]; do
    case "$1" in
    --app) app="$2"; shift 2 ;;
    --delay) delay="$2"; shift 2 ;;
    *) echo "usage: see the head of $0" >&2; exit 2 ;;
    esac
done
[ -x "$app" ] || { echo "panel-memory: no executable at $app" >&2; exit 2; }

desktop_name="panel-memory"
desktop_size=1280x800 # the whole card, with room to spare
# shellcheck source=scripts/x11-desktop.sh
. "$root/scripts/x11-desktop.sh"
desktop_check_tools
desktop_start
desktop_start_tint2 /etc/xdg/tint2/tint2rc
app_start_with_panel

resident_kb() { awk '/^VmRSS:/ { print $2 }' /proc/"$app_pid"/status; }
megabytes() { awk "BEGIN { printf \"%.1f\", $1 / 1024 }"; }
# report LABEL: after 3 s of rest (animations, the idle commit, kept drawings let go of).
report() {
    sleep 3
    kb=$(resident_kb)
    if [ -z "${opening_kb:-}" ]; then
        opening_kb=$kb
        echo "$1: $(megabytes "$kb") MB"
    else
        echo "$1: $(megabytes "$kb") MB ($(awk "BEGIN { printf \"%+.1f\", ($kb - $opening_kb) / 1024 }"))"
    fi
}

focus_panel() {
    panel="$(panel_window)"
    xdotool windowactivate --sync "$panel" 2>/dev/null || xdotool windowfocus --sync "$panel"
}

report "opening"
focus_panel
year=$(date +%Y)
month=$(date +%-m)
before_today=$(((year - 1901) * 12 + month - 1))
xdotool key --delay "$delay" --repeat "$before_today" Prior
sleep 2
xdotool key --delay "$delay" --repeat 2388 Next
sleep 2
xdotool key Home
report "after every month"
run_app --toggle >>"$work/app.log" 2>&1
until_ready 5 panel_hidden || { echo "panel-memory: --toggle did not hide the panel" >&2; exit 1; }
report "panel closed"
run_app --toggle >>"$work/app.log" 2>&1
until_ready 5 panel_shown || { echo "panel-memory: --toggle did not show the panel" >&2; exit 1; }
report "opened again"
