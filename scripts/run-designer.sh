#!/usr/bin/env bash
# Installs what is missing, builds, and starts the designer on its default project.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/apps/Pelldrin.exe "$@"
