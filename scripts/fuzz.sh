#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for a bounded time. A crash, a hang (10 s on one input) or memory beyond 2 GiB fails.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build/fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTEMBREL_SANITIZE="address;undefined" -DTEMBREL_BUILD_FUZZ=ON -DTEMBREL_BUILD_TESTS=OFF \
    -DTEMBREL_WERROR=ON >/dev/null
cmake --build "$build" --target fuzz_targets

for target in "$build"/fuzz/Fuzz*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
    [ -f "$root/fuzz/$name.dict" ] && set -- "$@" -dict="$root/fuzz/$name.dict"
    # New inputs go to the build folder's corpus; the committed seeds are only read.
    set -- "$@" "$corpus"
    [ -d "$root/fuzz/seeds/$name" ] && set -- "$@" "$root/fuzz/seeds/$name"
    echo "Fuzzing $name for $seconds s"
    (cd "$build" && "$target" "$@" 2>"$build/$name.log") || { tail -n 60 "$build/$name.log"; exit 1; }
    grep -E "^(stat::number_of_executed_units|Done)" "$build/$name.log" || true
done
