#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in ./build-fuzz and runs each for the given seconds.
# Leak checks are off: Qt and fontconfig keep process-wide caches that look like leaks at exit.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
export ASAN_OPTIONS=detect_leaks=0
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLDRIN_FUZZ=ON -DBUILD_TESTING=ON > /dev/null
targets=$(cd tests/fuzz && ls *_fuzz.cpp 2>/dev/null | sed 's/\.cpp$//')
[ -n "$targets" ] || exit 0
cmake --build build-fuzz --target $targets
for t in $targets; do
  work=$(mktemp -d)
  cp -r tests/fuzz/corpus/$t/. "$work"/ 2>/dev/null || true
  echo "fuzzing $t for ${seconds}s"
  QT_QPA_PLATFORM=offscreen build-fuzz/tests/fuzz/$t -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=70000 -detect_leaks=0 -artifact_prefix=build-fuzz/ "$work" > "build-fuzz/$t.log" 2>&1 || { tail -40 "build-fuzz/$t.log"; exit 1; }
  tail -2 "build-fuzz/$t.log"
  rm -rf "$work"
done
