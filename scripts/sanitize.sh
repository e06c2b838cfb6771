#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and runs
# every test there. Undefined behaviour stops the program that ran into it, so its test fails.
# `sanitize.sh build` only builds, `sanitize.sh test` only runs the tests of a finished build;
# other arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
what=all
case "${1:-}" in build|test) what=$1; shift ;; esac
if [ "$what" != test ]; then
  # An instrumented test program takes about half a second to start and to check for leaks at
  # its end: each layer's program runs its tests in eight shares, not one process per test.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLDRIN_SANITIZE=ON \
    -DPELLDRIN_TEST_SHARES=8 "$@" > /dev/null
  cmake --build build-asan
fi
[ "$what" != build ] || exit 0
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# Reports name modules and offsets only: the leak check at the end of every test program matches
# its suppressions frame by frame, and naming one frame loads the debug information of every
# module, half a second of every test program's run. The tests that failed
# run once more with named frames, for a readable report; the run fails all the same.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:symbolize=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
if ctest --test-dir build-asan --output-on-failure -j"$(nproc)"; then
  scripts/count_tests.sh build-asan
  exit 0
fi
scripts/count_tests.sh build-asan
echo "==== the failed tests once more, with named frames"
ASAN_OPTIONS=${ASAN_OPTIONS/symbolize=0/symbolize=1} ctest --test-dir build-asan --rerun-failed --output-on-failure -j"$(nproc)" || true
exit 1
