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
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLDRIN_SANITIZE=ON "$@" > /dev/null
  cmake --build build-asan
fi
[ "$what" != build ] || exit 0
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
