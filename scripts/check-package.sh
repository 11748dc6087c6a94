#!/bin/sh
# Builds the Debian package from a release build and unpacks it into a throw-away root to
# check its layout, its dependencies and the hardening of the program and its modules (readelf).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/tembrel_*.deb)"
unpacked="$build/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
for path in usr/bin/tembrel usr/lib/tembrel/tray.so usr/lib/tembrel/online.so usr/lib/tembrel/ics.so \
    usr/lib/tembrel/agenda.so \
    usr/share/applications/com.tembrel.Tembrel.desktop \
    usr/share/metainfo/com.tembrel.Tembrel.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/com.tembrel.Tembrel.svg \
    usr/share/icons/hicolor/48x48/apps/com.tembrel.Tembrel.png usr/share/doc/tembrel/LICENSE; do
    [ -e "$unpacked/$path" ] || { echo "package lacks $path" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in
*libqt6core6*libqt6widgets6* | *libqt6widgets6*libqt6core6*) ;;
*) echo "package does not depend on the Qt 6 runtime: $depends" >&2; exit 1 ;;
esac
case "$depends" in
*libical3*) ;;
*) echo "package does not depend on libical (the calendar export and subscriptions): $depends" >&2; exit 1 ;;
esac
program="$unpacked/usr/bin/tembrel"
# The release build's hardening, as the program and its private modules carry it.
hardening_lacks() { echo "the packaged $(basename "$1") lacks $2" >&2; exit 1; }
readelf -dW "$program" | grep -q 'FLAGS_1.*PIE' || hardening_lacks "$program" "position independence (PIE)"
for elf in "$program" "$unpacked"/usr/lib/tembrel/*.so; do
    readelf -lW "$elf" | grep -q 'GNU_RELRO' || hardening_lacks "$elf" "read-only relocations (-z relro)"
    readelf -dW "$elf" | grep -q 'BIND_NOW' || hardening_lacks "$elf" "immediate binding (-z now)"
    symbols="$(readelf --dyn-syms -W "$elf")"
    echo "$symbols" | grep -q '__stack_chk_fail' || hardening_lacks "$elf" "the stack protector"
    echo "$symbols" | grep -v '__stack_chk_fail' | grep -Eq '__[a-z0-9_]+_chk' ||
        hardening_lacks "$elf" "checked libc calls (_FORTIFY_SOURCE)"
done
"$program" day 2024-02-10 --offline >/dev/null
# The private modules are found beside the program: the online one answers (a refused check).
"$program" update-check --feed http://127.0.0.1:9/ | grep -q '^检查失败'
# The ics module writes a calendar (here of the empty list of a throw-away home).
export_home="$(mktemp -d)"
HOME="$export_home" XDG_DATA_HOME="$export_home/data" "$program" anniversaries export --ics --years 1 | grep -q '^BEGIN:VCALENDAR'
# The agenda module reads the (empty) list of calendar subscriptions.
HOME="$export_home" XDG_CONFIG_HOME="$export_home/config" XDG_CACHE_HOME="$export_home/cache" \
    "$program" calendars list >/dev/null
rm -rf "$export_home"
echo "package ok: $(basename "$deb")"
