#!/bin/sh
# shellcheck disable=SC2317 # the parts run through part()
# The test command; CI runs exactly this (.ci/run). Its parts, in this order:
#   deps     scripts/install-deps.sh test; without it nothing else runs
#   format   clang-format --dry-run --Werror over src, tests, bench and fuzz
#   build    the AddressSanitizer + UndefinedBehaviorSanitizer build, warnings as errors
#   asan     every test of that build but the layer check
#   layers   the layer check (LayerIncludes)
#   tsan     the tests labelled "threads" again, in a ThreadSanitizer build
#   fuzz     the fuzz targets, 150 s in all (scripts/fuzz.sh)
#   package  the Debian package of a release build (scripts/check-package.sh), built while the
#            fuzz part runs
# A failing part does not stop the others; only the tests of a build that failed are skipped.
# The last line sums up, for example
#   tembrel-test: FAIL deps=ok format=ok build=ok asan=FAIL layers=ok tsan=ok fuzz=ok package=ok in 540 s
# and the exit status is 0 only when every part passed. Parallel jobs: CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL, by default the number of processors.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
started="$(date +%s)"
summary=""
failed=""

finish() {
    verdict="PASS"
    [ -z "$failed" ] || verdict="FAIL"
    echo "tembrel-test: $verdict$summary in $(($(date +%s) - started)) s"
    [ -z "$failed" ]
    exit
}

# part NAME COMMAND...: runs one part and notes how it went.
part() {
    name="$1"
    shift
    echo "==> $name"
    part_started="$(date +%s)"
    if "$@"; then
        result="ok"
    else
        result="FAIL"
        failed="$failed $name"
    fi
    summary="$summary $name=$result"
    echo "==> $name: $result in $(($(date +%s) - part_started)) s"
}
skip() {
    summary="$summary $1=skipped"
    failed="$failed $1"
}
passed() {
    case "$summary" in *" $1=ok"*) return 0 ;; *) return 1 ;; esac
}

part deps "$root/scripts/install-deps.sh" test
passed deps || finish
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$CMAKE_BUILD_PARALLEL_LEVEL}"

check_format() {
    # src/model/generated keeps its generators' layout through its own .clang-format.
    (cd "$root" && find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print | sort |
        xargs clang-format --dry-run --Werror)
}

asan="$root/build/asan"
build_asan() {
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTEMBREL_SANITIZE="address;undefined" \
        -DTEMBREL_BUILD_BENCH=ON -DTEMBREL_WERROR=ON >/dev/null &&
        cmake --build "$asan"
}
test_asan() {
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$asan" --output-on-failure -LE structure
}
check_layers() {
    ctest --test-dir "$asan" --output-on-failure -L structure
}

tsan="$root/build/tsan"
test_tsan() {
    cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTEMBREL_SANITIZE=thread \
        -DTEMBREL_WERROR=ON >/dev/null || return 1
    # Only the threaded tests run here, so only they (and what they link) are built.
    threaded="$(ctest --test-dir "$tsan" -N -L threads | sed -n 's/^ *Test *#[0-9]*: *//p')"
    # shellcheck disable=SC2086
    [ -z "$threaded" ] || cmake --build "$tsan" --target $threaded || return 1
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp" \
        ctest --test-dir "$tsan" --output-on-failure -L threads --no-tests=ignore
}

part format check_format
part build build_asan
if passed build; then
    part asan test_asan
    part layers check_layers
else
    skip asan
    skip layers
fi
part tsan test_tsan
# The package check's release build goes along with the fuzz part, whose targets run one at a time
# on one processor; its output follows the fuzz part's, and its time is the wait for it.
mkdir -p "$root/build"
package_log="$root/build/check-package.log"
"$root/scripts/check-package.sh" >"$package_log" 2>&1 &
package_pid=$!
check_package() {
    status=0
    wait "$package_pid" || status=$?
    cat "$package_log"
    return "$status"
}
part fuzz "$root/scripts/fuzz.sh"
part package check_package
finish
