#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then every test again under AddressSanitizer
# and UndefinedBehaviorSanitizer; then the thread tests under ThreadSanitizer; then a short fuzz run
# with clang.
#
# Steps that do not need each other overlap. On four cores or more the instrumented builds run
# one after the other, beside the plain tests and then beside the sanitizer tests, at a lower
# priority than the tests. On fewer cores the test steps run one after the other, and the two short
# builds run beside them in the idle class. Only one build runs at a time, so the memory of one
# build and one test run suffices. Each step
# writes build-logs/<step>.log, printed whole when the step ends; a step whose build failed skips
# its tests. The run fails when any step fails, and its last lines give each step's result and time.
set -uo pipefail
cd "$(dirname "$0")/.."
logs=build-logs
mkdir -p "$logs"
: > "$logs/steps.txt"
started=$SECONDS
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1

# step NAME COMMAND...: runs a step into its log, records "NAME RESULT SECONDS START", prints the
# log.
step() {
  local name=$1 result=ok begun=$SECONDS
  shift
  "$@" > "$logs/$name.log" 2>&1 < /dev/null || result=FAILED
  local took=$((SECONDS - begun))
  flock "$logs/steps.txt" sh -c 'printf "\n==== %s: %s after %dm%02ds\n" "$1" "$2" $(($3 / 60)) $(($3 % 60));
    cat "$4"; echo "$1 $2 $3 $6" >> "$5"' _ "$name" "$result" "$took" "$logs/$name.log" "$logs/steps.txt" \
    $((begun - started))
  [ "$result" = ok ]
}
skip() { flock "$logs/steps.txt" sh -c 'echo "$1 skipped 0 $3" >> "$2"' _ "$1" "$logs/steps.txt" $((SECONDS - started)); }
# after NAME...: waits until each named step has ended; fails unless all of them passed.
after() {
  local name
  for name; do
    until grep -q "^$name " "$logs/steps.txt"; do sleep 2; done
  done
  for name; do grep -q "^$name ok " "$logs/steps.txt" || return 1; done
}
plain_tests() {
  local result=0
  ctest --test-dir build --output-on-failure -j"$(nproc)" || result=1
  scripts/count_tests.sh build
  return $result
}

summary() {
  echo
  echo "==== steps on $(nproc) cores (wall clock; overlapping steps share the cores)"
  echo "  step         result     took  started"
  awk '{ printf "  %-12s %-8s %3dm%02ds  %3dm%02ds\n", $1, $2, $3 / 60, $3 % 60, $4 / 60, $4 % 60 }' "$logs/steps.txt"
  local total=$((SECONDS - started))
  printf '  %-12s %-8s %3dm%02ds\n' total "" $((total / 60)) $((total % 60))
  local failed
  failed=$(awk '$2 != "ok" && $2 != "skipped" { print $1 }' "$logs/steps.txt" | tr '\n' ' ')
  if [ -n "$failed" ]; then
    echo "FAILED steps: $failed(logs in $logs/)"
    return 1
  fi
  if grep -q " skipped " "$logs/steps.txt"; then
    echo "FAILED: steps were skipped"
    return 1
  fi
  echo "every step passed"
}

if ! step setup scripts/setup.sh; then
  summary
  exit 1
fi
# The sanitizer tests wait for the plain ones (passed or not) so that the two suites do not share
# the cores.
asan_tests() { after tests || true; step asan-tests scripts/sanitize.sh test; }
# The plain build is made to be tested here: line tables are all its reports need, and each
# layer's test program runs in eight shares, one process each, instead of one process per test
# (half the step's time; a failure still names its test in the share's output).
plain_build() { step build scripts/build.sh -DPELLDRIN_LINE_TABLES=ON -DPELLDRIN_TEST_SHARES=8 "$@"; }

if [ "$(nproc)" -ge 4 ]; then
  # The instrumented builds, one at a time, each beside the tests of the one before; each one's
  # tests start once it is built.
  if plain_build; then
    step tests plain_tests &
  else
    skip tests
  fi
  if step asan-build nice -n 10 scripts/sanitize.sh build; then
    asan_tests &
  else
    skip asan-tests
  fi
  if step tsan-build nice -n 10 scripts/tsan.sh build; then
    step tsan-tests scripts/tsan.sh test &
  else
    skip tsan-tests
  fi
  if step fuzz-build nice -n 10 scripts/fuzz.sh build; then
    step fuzz-run scripts/fuzz.sh run 20
  else
    skip fuzz-run
  fi
else
  # On fewer cores the test steps run one after the other, and a build runs beside a test step
  # only in the idle class, where it takes no more than the time the tests leave: the desktop tests
  # spend half their time waiting for their programs and X servers. The two short builds go beside
  # the two long test steps (ThreadSanitizer's beside the plain tests, the fuzz build beside the
  # sanitizer tests); the sanitizer build, the longest, and the fuzz run, which wants every core,
  # run alone. The benchmarks are left out of the plain build and built after the fuzz build, in
  # what idle time the sanitizer tests still leave.
  idle() {
    if chrt --idle 0 true 2> /dev/null; then
      chrt --idle 0 "$@"
    else
      nice -n 19 "$@"
    fi
  }
  plain_built=no
  if plain_build -DPELLDRIN_BENCHES_IN_ALL=OFF; then
    plain_built=yes
    step tests plain_tests &
  else
    skip tests
  fi
  tsan_built=no
  step tsan-build idle scripts/tsan.sh build && tsan_built=yes
  after tests || true
  if [ "$tsan_built" = yes ]; then
    step tsan-tests scripts/tsan.sh test
  else
    skip tsan-tests
  fi
  if step asan-build scripts/sanitize.sh build; then
    step asan-tests scripts/sanitize.sh test &
  else
    skip asan-tests
  fi
  fuzz_built=no
  step fuzz-build idle scripts/fuzz.sh build && fuzz_built=yes
  if [ "$plain_built" = yes ]; then
    step bench-build idle cmake --build build --target benches
  else
    skip bench-build
  fi
  after asan-tests || true
  if [ "$fuzz_built" = yes ]; then
    step fuzz-run scripts/fuzz.sh run 20
  else
    skip fuzz-run
  fi
fi
wait
summary
