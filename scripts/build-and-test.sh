#!/bin/sh
# Builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test, then runs the
# tests labelled "threads" again in a ThreadSanitizer build, and runs the fuzz targets for a bounded time.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" test
jobs="$(nproc)"

cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTEMBREL_SANITIZE="address;undefined" -DTEMBREL_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build/asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTEMBREL_SANITIZE=thread >/dev/null
# Only the threaded tests run here, so only they (and what they link) are built.
threaded="$(ctest --test-dir "$root/build/tsan" -N -L threads | sed -n 's/^ *Test *#[0-9]*: *//p')"
# shellcheck disable=SC2086
[ -z "$threaded" ] || cmake --build "$root/build/tsan" -j "$jobs" --target $threaded
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp" \
    ctest --test-dir "$root/build/tsan" --output-on-failure -j "$jobs" -L threads --no-tests=ignore

"$root/scripts/fuzz.sh" 60

"$root/scripts/check-package.sh"
