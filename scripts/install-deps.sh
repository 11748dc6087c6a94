#!/bin/sh
# Installs the Debian/Ubuntu packages tembrel needs that are missing.
# Usage: scripts/install-deps.sh run|test
set -eu

common="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libicu-dev fonts-noto-cjk libxcb-shape0-dev libxcb-xinput-dev libical-dev"
case "${1:-run}" in
run) wanted="$common" ;;
test) wanted="$common libbenchmark-dev clang libclang-rt-14-dev xvfb openbox tint2 xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev dbus" ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=""
for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $pkg"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
