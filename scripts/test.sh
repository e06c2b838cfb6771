#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then every test again under AddressSanitizer
# and UndefinedBehaviorSanitizer; then the thread tests under ThreadSanitizer; then a short fuzz run
# with clang.
#
# On four cores or more, steps that do not need each other overlap: the instrumented builds run
# one after the other, beside the plain tests and then beside the sanitizer tests, at a lower
# priority than the tests. Only one build runs at a time, so the memory of one build and one test
# run suffices. On fewer cores the steps run one after the other. Each step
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
# On fewer than four cores a build beside a test run leaves the desktop tests too little of the
# machine and saves little time, as both want every core: there each step runs alone, in order.
overlap=no
[ "$(nproc)" -lt 4 ] || overlap=yes
# beside STEP...: runs a test step beside the next build where the cores allow, else before it.
beside() {
  if [ "$overlap" = yes ]; then
    "$@" &
  else
    "$@"
  fi
}
# The sanitizer tests wait for the plain ones (passed or not) so that the two suites do not share
# the cores.
asan_tests() { after tests || true; step asan-tests scripts/sanitize.sh test; }

# The plain build is made to be tested here: line tables are all its reports need, and each
# layer's test program runs in eight shares, one process each, instead of one process per test
# (half the step's time; a failure still names its test in the share's output).
if step build scripts/build.sh -DPELLDRIN_LINE_TABLES=ON -DPELLDRIN_TEST_SHARES=8; then
  beside step tests plain_tests
else
  skip tests
fi

# The instrumented builds, one at a time; each one's tests start once it is built.
if step asan-build nice -n 10 scripts/sanitize.sh build; then
  beside asan_tests
else
  skip asan-tests
fi
if step tsan-build nice -n 10 scripts/tsan.sh build; then
  beside step tsan-tests scripts/tsan.sh test
else
  skip tsan-tests
fi
if step fuzz-build nice -n 10 scripts/fuzz.sh build; then
  step fuzz-run scripts/fuzz.sh run 20
else
  skip fuzz-run
fi
wait
summary
