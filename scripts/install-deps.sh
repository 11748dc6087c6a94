#!/bin/sh
# Installs the Debian/Ubuntu packages tembrel needs that are missing.
# Usage: scripts/install-deps.sh run|test
set -eu

# Building and running: the toolchain, Qt, ICU and libical (the anniversaries' calendar export),
# the Chinese font, and the X11 extensions the panel uses (its click-through shadow margin, its
# outside-click watch).
build="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libicu-dev libical-dev
    fonts-noto-cjk libxcb-shape0-dev libxcb-xinput-dev"
# The test command's parts (scripts/build-and-test.sh):
# benchmarks, and clang with its sanitizer runtimes for the fuzz targets;
tools="libbenchmark-dev clang libclang-rt-14-dev"
# the formatting check;
format="clang-format"
# private desktops for the tests that drive real windows, and their screenshots;
desktop="xvfb openbox tint2 xdotool x11-utils imagemagick"
# a headless Wayland desktop (sway with waybar's tray, XWayland, Qt's Wayland plugin, grim for
# screenshots) for the test labelled wayland;
wayland="sway waybar grim xwayland qt6-wayland"
# private D-Bus buses;
bus="dbus"
# the desktop metadata, and the Debian package with its hardening check (readelf).
packaging="desktop-file-utils appstream dpkg-dev binutils"

case "${1:-run}" in
run) wanted="$build" ;;
test) wanted="$build $tools $format $desktop $wayland $bus $packaging" ;;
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
