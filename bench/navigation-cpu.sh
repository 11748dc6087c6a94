#!/bin/sh
# CPU a running tembrel spends on navigating the open panel, as a user drives it: Page Down
# pressed again and again, then fast wheel notches over the month list. Counts user and system
# time of all its threads (the X event thread included) from /proc/PID/stat, and the X server's
# beside it, from the first key to the end of the last animation. Runs on a throw-away X desktop
# (Xvfb, openbox, a tint2 panel with its XEmbed tray) with a throw-away HOME; everything it
# starts is stopped by PID.
#
# Usage: bench/navigation-cpu.sh [--app PATH] [--pages N] [--page-gap MS] [--notches N]
#   --app PATH     the tembrel executable (default: build/release/bin/tembrel)
#   --pages N      Page Down presses (default 100)
#   --page-gap MS  between presses (default 150, a held key; 1000 lets every motion end)
#   --notches N    wheel notches, 20 ms apart (default 40)
# Prints one line per gesture: "page down ×N: A ms of CPU (B ms per step), X server C ms".
# Needs: Xvfb openbox tint2 xdotool xwininfo xdpyinfo.
set -eu
export LC_ALL=C.UTF-8

root="$(cd "$(dirname "$0")/.." && pwd)"
app="$root/build/release/bin/tembrel"
pages=100
page_gap=150
notches=40
while [ $# -gt 0 ]; do
    case "$1" in
    --app) app="$2"; shift 2 ;;
    --pages) pages="$2"; shift 2 ;;
    --page-gap) page_gap="$2"; shift 2 ;;
    --notches) notches="$2"; shift 2 ;;
    *) echo "usage: see the head of $0" >&2; exit 2 ;;
    esac
done
[ -x "$app" ] || { echo "navigation-cpu: no executable at $app" >&2; exit 2; }

desktop_name=navigation-cpu
desktop_size=1280x800 # the whole card, with room to spare
# shellcheck source=scripts/x11-desktop.sh
. "$root/scripts/x11-desktop.sh"
desktop_check_tools
desktop_start
desktop_start_tint2 /etc/xdg/tint2/tint2rc
app_start_with_panel
panel="$(panel_window)"
sleep 3 # the entrance animation and the first months' builds

# Clock ticks of user and system time of a process, all its threads together.
ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
hertz="$(getconf CLK_TCK)"
milliseconds() { awk "BEGIN { printf \"%.0f\", $1 * 1000 / $hertz }"; }

# measure LABEL STEPS COMMAND...: CPU from the command's start until 2 s after it, when the
# last spring has settled.
measure() {
    label="$1"
    steps="$2"
    shift 2
    app_before=$(ticks "$app_pid")
    x_before=$(ticks "$xvfb_pid")
    "$@"
    sleep 2
    app_ms=$(milliseconds $(($(ticks "$app_pid") - app_before)))
    x_ms=$(milliseconds $(($(ticks "$xvfb_pid") - x_before)))
    echo "$label ×$steps: $app_ms ms of CPU ($(awk "BEGIN { printf \"%.1f\", $app_ms / $steps }") ms per step), X server $x_ms ms"
}

# Keys and the wheel through XTEST, as from real devices, with the pointer over the list.
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool windowactivate --sync "$panel" 2>/dev/null || xdotool windowfocus --sync "$panel"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 1
# A gesture of no steps is left out.
if [ "$pages" -gt 0 ]; then
    measure "page down" "$pages" xdotool key --delay "$page_gap" --repeat "$pages" Next
fi
if [ "$notches" -gt 0 ]; then
    measure "wheel notch" "$notches" xdotool click --delay 20 --repeat "$notches" 5
fi
