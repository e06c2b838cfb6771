#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in ./build-fuzz and runs each for the given seconds, as
# many at once as there are cores. Leak checks are off: Qt and fontconfig keep process-wide caches
# that look like leaks at exit.
# `fuzz.sh build` only builds; `fuzz.sh run SECONDS` only runs the targets of a finished build.
set -euo pipefail
cd "$(dirname "$0")/.."
what=all
case "${1:-}" in build|run) what=$1; shift ;; esac
seconds=${1:-60}
export ASAN_OPTIONS=detect_leaks=0
targets=$(cd tests/fuzz && ls *_fuzz.cpp 2>/dev/null | sed 's/\.cpp$//')
[ -n "$targets" ] || exit 0
if [ "$what" != run ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLDRIN_FUZZ=ON -DBUILD_TESTING=ON > /dev/null
  cmake --build build-fuzz --target $targets
fi
[ "$what" != build ] || exit 0

# One target's run; its log stays in build-fuzz/, its result in build-fuzz/<target>.result.
fuzz_one() {
  local t=$1 work
  work=$(mktemp -d)
  cp -r tests/fuzz/corpus/$t/. "$work"/ 2>/dev/null || true
  if QT_QPA_PLATFORM=offscreen build-fuzz/tests/fuzz/$t -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=70000 -detect_leaks=0 -artifact_prefix=build-fuzz/$t- "$work" > "build-fuzz/$t.log" 2>&1; then
    printf 'fuzzed %s for %ss: %s\n' "$t" "$seconds" "$(tail -1 "build-fuzz/$t.log")"
    echo ok > "build-fuzz/$t.result"
  else
    printf 'fuzzing %s FAILED:\n%s\n' "$t" "$(tail -40 "build-fuzz/$t.log")"
    echo failed > "build-fuzz/$t.result"
  fi
  rm -rf "$work"
}
rm -f build-fuzz/*.result
for t in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  fuzz_one "$t" &
done
wait
failed=0
for t in $targets; do
  [ "$(cat "build-fuzz/$t.result" 2>/dev/null)" = ok ] || { echo "fuzz target $t failed"; failed=1; }
done
exit $failed
