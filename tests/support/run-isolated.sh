#!/bin/sh
# shellcheck disable=SC2317 # cleanup runs from the traps
# Runs one test command in a home of its own: a short folder under /tmp (random name, mode 0700)
# with HOME, the XDG folders, a runtime folder and TMPDIR inside it, removed when the test ends.
# Socket paths then stay short whatever the checkout's path, and nothing the test writes outlives
# it. The environment's buses and displays are out of reach: both bus addresses point at sockets
# that do not exist (an unset session address would make libdbus try to start a bus of its own),
# so a test that needs a bus starts its own (tests/support/PrivateBus.h).
# Usage: run-isolated.sh COMMAND [ARGUMENT...]
set -eu
home="$(mktemp -d /tmp/tembrel-test.XXXXXXXX)"
child=""
cleanup() {
    [ -z "$child" ] || kill "$child" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir -m 0700 "$home/run" "$home/tmp"
export HOME="$home" TEMBREL_TEST_HOME="$home" TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/run"
export XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
export XDG_DATA_HOME="$home/data"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-session-bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$home/no-system-bus"
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
# In the background, so that the traps above still run when the test is stopped.
"$@" &
child=$!
status=0
wait "$child" || status=$?
child=""
exit "$status"
