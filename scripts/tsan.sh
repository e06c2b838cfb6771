#!/usr/bin/env bash
# Builds the thread tests of the platform's read-aheads, the class library and the burner with
# ThreadSanitizer in ./build-tsan, as one program of those tests alone, and runs them. Qt itself
# is not instrumented; its event queue is the only hand-over we do not check, and suppressions
# name nothing of ours.
# `tsan.sh build` only builds, `tsan.sh test` only runs the tests of a finished build.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
if [ "$what" != test ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLDRIN_TSAN=ON -DBUILD_TESTING=ON > /dev/null
  cmake --build build-tsan --target thread_tests
fi
[ "$what" != build ] || exit 0
export QT_QPA_PLATFORM=offscreen PELLDRIN_TEST_HANG_SECONDS=0 TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
# The burner's tests, then the class library's and the platform's thread tests, each set in a
# process of its own. `timeout` ends a set that still runs after ten minutes, a few times its normal
# time; the test programs' hang watch is off here, as its thread would make every fork of the tools'
# tests one that ThreadSanitizer refuses.
others='TThread*:TCriticalSection*:TProgressState*:ReadAhead*:FontConfigReadAhead*:ImageDecode*:ImagePluginListChild*'
# The tests that start the disc tools run in a process of their own: a child started from a
# running test shares the parent's stack until it executes, which ThreadSanitizer misreads as
# races of whatever test runs next.
tools='DiscTools.*:ForeignSession.*:DiscBurn.EveryWritable*:DiscBurn.ASecondSession*:DiscBurn.AFailedWrite*:DiscBurn.EveryName*:DiscBurn.TheReadmes*:HostileSession.*'
# The checks that start the tools from a window's program or after a refused save: each in a
# process of its own, as a second one in the same process forks a process ThreadSanitizer takes as
# multi-threaded.
alone='CDWriterForm.AnImageFile*:CDWriterForm.ATypedLabel*:ImageFilling.ATreePastATable*'
# A tools test run after the burn of names that read as another's, in the same process, forks a
# process ThreadSanitizer takes as multi-threaded and dies: that burn runs in a process of its own.
twins='HostileSession.NamesThatReadBackAsAnother*'
timeout -k 10 600 build-tsan/tests/thread_tests --gtest_brief=1 --gtest_filter="-$others:$tools:$alone"
timeout -k 10 600 build-tsan/tests/thread_tests --gtest_brief=1 --gtest_filter="$tools:-$twins"
timeout -k 10 600 build-tsan/tests/thread_tests --gtest_brief=1 --gtest_filter="$twins"
for test in ${alone//:/ }; do
  timeout -k 10 600 build-tsan/tests/thread_tests --gtest_brief=1 --gtest_filter="$test"
done
timeout -k 10 600 build-tsan/tests/thread_tests --gtest_brief=1 --gtest_filter='TThread*:TCriticalSection*:TProgressState*'
timeout -k 10 600 build-tsan/tests/thread_tests --gtest_brief=1 --gtest_filter='ReadAhead*:FontConfigReadAhead*:ImageDecode.ThePluginList*'
