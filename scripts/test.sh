#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then every test again under AddressSanitizer
# and UndefinedBehaviorSanitizer; then the thread tests under the thread sanitizer; then a short fuzz
# run with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
scripts/tsan.sh
scripts/fuzz.sh 20
