#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs them one after another within a time budget shared out evenly (at least 10 s each).
# A crash, a hang (10 s on one input) or memory beyond 2 GiB fails.
# Usage: scripts/fuzz.sh [seconds for all targets together, default 150]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
budget="${1:-150}"
build="$root/build/fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTEMBREL_SANITIZE="address;undefined" -DTEMBREL_BUILD_FUZZ=ON -DTEMBREL_BUILD_TESTS=OFF \
    -DTEMBREL_WERROR=ON >/dev/null
cmake --build "$build" --target fuzz_targets

# The targets fuzz/CMakeLists.txt lists, not whatever an older build left in the folder.
targets="$(sed -n 's/^ *\(Fuzz[A-Za-z]*\):.*/\1/p' "$root/fuzz/CMakeLists.txt")"
count="$(echo "$targets" | wc -w)"
seconds=$((budget / count))
[ "$seconds" -ge 10 ] || seconds=10

for name in $targets; do
    target="$build/fuzz/$name"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
    [ -f "$root/fuzz/$name.dict" ] && set -- "$@" -dict="$root/fuzz/$name.dict"
    # A target's own libFuzzer flags, one per line, with the reason in a comment.
    if [ -f "$root/fuzz/$name.options" ]; then
        # shellcheck disable=SC2046
        set -- "$@" $(grep -v '^#' "$root/fuzz/$name.options")
    fi
    # New inputs go to the build folder's corpus; the committed seeds are only read.
    set -- "$@" "$corpus"
    [ -d "$root/fuzz/seeds/$name" ] && set -- "$@" "$root/fuzz/seeds/$name"
    echo "Fuzzing $name for $seconds s"
    (cd "$build" && "$target" "$@" 2>"$build/$name.log") || { tail -n 60 "$build/$name.log"; exit 1; }
    grep -E "^(stat::number_of_executed_units|Done)" "$build/$name.log" || true
done
