#!/usr/bin/env bash
# Installs what is missing and builds the designer and the player, with their modules, the default
# project, the templates and the desktop icons: what the designer needs to start and what an
# install takes, not the tests or benchmarks. Configures build/ the first time; later builds leave
# the configuration as it is (the build runs CMake again itself when a CMake file changes).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target programs
