#!/bin/sh
# Desktop smoke test of the shell: starts a throw-away X desktop (Xvfb, openbox, a tint2
# panel with a system tray) and runs tembrel in it with a throw-away HOME. On this first
# launch the panel must open by itself about half a second after the start; the script waits
# until the tray icon is embedded, hovers it so that the tooltip shows and saves a screenshot;
# `tembrel --toggle` must hide the panel and show it again; after a restart the panel must
# stay closed. Everything it started is stopped again by PID. The holiday years come from the
# project's data folder into the throw-away cache, so that nothing is downloaded.
#
# Usage: scripts/smoke-tray.sh [options]
#   --app PATH          the tembrel executable (default: build/release/bin/tembrel, built if missing)
#   --out FILE.png      the screenshot (default: smoke-tray.png in the current folder)
#   --format NAME       menuBarDateFormat to start with (monthDay, slash, sep82026, ...)
#   --style NAME        menuBarStyle to start with (plain, filled, outlined)
#   --weekday           start with the weekday suffix on
#   --panel light|dark  the panel's colour (default dark, tint2's own)
#   --then-format NAME  afterwards quit, set menuBarDateFormat in the settings file, start
#                       again and save a second screenshot (FILE-2.png)
#   --menu              also open the context menu, screenshot it (FILE-menu.png) and quit
#                       with Ctrl+Q
# Needs: Xvfb openbox tint2 xdotool xwininfo xdpyinfo (x11-utils) import (imagemagick).
# Screenshots: FILE.png (panel, tooltip), FILE-toggled.png (after the first --toggle),
# FILE-reshown.png (after the second), FILE-restart.png (after the restart), FILE-2.png and FILE-menu.png (see the options).
set -eu
# xdotool matches the panel's Chinese title only in a UTF-8 locale, whatever the caller's.
export LC_ALL=C.UTF-8

root="$(cd "$(dirname "$0")/.." && pwd)"
app="$root/build/release/bin/tembrel"
out="$(pwd)/smoke-tray.png"
format=""
style=""
weekday=""
panel="dark"
then_format=""
menu=""
while [ $# -gt 0 ]; do
    case "$1" in
    --app) app="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --format) format="$2"; shift 2 ;;
    --style) style="$2"; shift 2 ;;
    --weekday) weekday="true"; shift ;;
    --panel) panel="$2"; shift 2 ;;
    --then-format) then_format="$2"; shift 2 ;;
    --menu) menu="yes"; shift ;;
    *) echo "usage: see the head of $0" >&2; exit 2 ;;
    esac
done

for tool in Xvfb openbox tint2 xdotool xwininfo xdpyinfo import; do
    command -v "$tool" >/dev/null || { echo "smoke-tray: $tool is missing (scripts/install-deps.sh test)" >&2; exit 2; }
done
if [ ! -x "$app" ]; then
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build/release" --target tembrel
fi

desktop_name=smoke-tray
# shellcheck source=scripts/x11-desktop.sh
. "$root/scripts/x11-desktop.sh"
desktop_start

cp /etc/xdg/tint2/tint2rc "$work/tint2rc"
if [ "$panel" = "light" ]; then
    # The first background is the panel's.
    sed -i '0,/^background_color = .*/s//background_color = #eeeeee 100/' "$work/tint2rc"
    sed -i "s/^clock_font_color = .*/clock_font_color = #222222 100/; s/^taskbar_name_font_color = .*/taskbar_name_font_color = #222222 100/" "$work/tint2rc"
fi
desktop_start_tint2 "$work/tint2rc"

home="$work/home"
config="$home/.config"
mkdir -p "$config/tembrel" "$work/run"
chmod 700 "$work/run"
settings="$config/tembrel/tembrel.conf"
set_setting() {
    if [ -f "$settings" ] && grep -q "^$1=" "$settings"; then
        sed -i "s/^$1=.*/$1=$2/" "$settings"
    elif [ -f "$settings" ] && grep -q '^\[General\]' "$settings"; then
        sed -i "/^\[General\]/a $1=$2" "$settings"
    else
        printf '[General]\n%s=%s\n' "$1" "$2" >>"$settings"
    fi
}
[ -z "$format" ] || set_setting menuBarDateFormat "$format"
[ -z "$style" ] || set_setting menuBarStyle "$style"
[ -z "$weekday" ] || set_setting menuBarShowWeekday true

data="${TEMBREL_SHARED_DATA:-$root/tests/data}/holiday-cn"
mkdir -p "$home/.cache/tembrel"
year=$(date +%Y)
for y in "$year" $((year + 1)); do
    [ ! -f "$data/$y.json" ] || cp "$data/$y.json" "$home/.cache/tembrel/holiday-$y.json"
done

# Replaces the calling (sub)shell with tembrel, so that a background start's PID is tembrel's.
exec_app() {
    exec env HOME="$home" XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$home/.cache" \
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$work/run" "$app" "$@"
}
start_app() {
    exec_app >>"$work/app.log" 2>&1 &
    app_pid=$!
}
stop_app() {
    kill "$app_pid"
    wait "$app_pid" || true
    app_pid=""
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
panel_shown() { xdotool search --onlyvisible --name '^日历面板$' >/dev/null 2>&1; }
panel_hidden() { ! panel_shown; }
fail() {
    echo "smoke-tray: $1" >&2
    cat "$work/app.log" >&2
    exit 1
}

# The embedded icon: tembrel's window inside the panel, larger than the 1x1 helpers.
icon_geometry() {
    xwininfo -root -tree | grep '"tembrel": ("tembrel" "tembrel")' | grep -v ' 1x1+' |
        sed -n 's/.* \([0-9]*\)x\([0-9]*\)+-*[0-9]*+-*[0-9]* *+\([0-9-]*\)+\([0-9-]*\).*/\1 \2 \3 \4/p' | head -n 1
}

shoot() {
    until_ready 10 sh -c "xwininfo -root -tree | grep '\"tembrel\": (\"tembrel\" \"tembrel\")' | grep -qv ' 1x1+'" ||
        { echo "smoke-tray: the tray icon was not embedded" >&2; cat "$work/app.log" >&2; exit 1; }
    set -- $(icon_geometry)
    x=$(($3 + $1 / 2))
    y=$(($4 + $2 / 2))
    echo "tray icon embedded: $1x$2 at $3,$4"
    xdotool mousemove "$x" "$y"
    sleep 2 # the tooltip appears after a pause
    import -window root "$shot"
    echo "screenshot: $shot"
}

started=$(now_ms)
start_app
until_ready 10 panel_shown || fail "the panel did not open by itself at the first launch"
echo "first launch: the panel opened by itself $(($(now_ms) - started)) ms after the start"
shot="$out"
shoot

(exec_app --toggle) >>"$work/app.log" 2>&1
until_ready 5 panel_hidden || fail "tembrel --toggle did not hide the panel"
echo "tembrel --toggle hid the panel"
shot="${out%.png}-toggled.png"
import -window root "$shot"
echo "screenshot: $shot"
(exec_app --toggle) >>"$work/app.log" 2>&1
until_ready 5 panel_shown || fail "tembrel --toggle did not show the panel again"
echo "tembrel --toggle showed it again"
sleep 1 # the entrance
shot="${out%.png}-reshown.png"
import -window root "$shot"
echo "screenshot: $shot"

stop_app
xdotool mousemove 10 10
start_app
shot="${out%.png}-restart.png"
shoot
panel_hidden || fail "the panel opened again at the second launch"
echo "restart: the panel stayed closed"

if [ -n "$then_format" ]; then
    stop_app
    set_setting menuBarDateFormat "$then_format"
    echo "settings file now:"
    sed 's/^/    /' "$settings"
    xdotool mousemove 10 10
    start_app
    shot="${out%.png}-2.png"
    shoot
fi

if [ -n "$menu" ]; then
    xdotool click 3
    sleep 1
    shot="${out%.png}-menu.png"
    import -window root "$shot"
    echo "screenshot: $shot"
    xdotool key ctrl+q
    if until_ready 5 sh -c "! kill -0 $app_pid"; then
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
        echo "Ctrl+Q in the context menu quit tembrel"
    else
        echo "smoke-tray: Ctrl+Q did not quit tembrel" >&2
        exit 1
    fi
fi

if [ -s "$work/app.log" ]; then
    echo "tembrel said:"
    sed 's/^/    /' "$work/app.log"
fi
