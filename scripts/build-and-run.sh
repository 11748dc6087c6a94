#!/bin/sh
# Builds a release build and starts tembrel. Without a desktop session it prints
# this month's calendar in the terminal instead.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release"
app="$root/build/release/bin/tembrel"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "没有桌面会话：托盘需要图形桌面，以下为终端输出。"
    exec "$app" cal
fi
exec "$app" "$@"
