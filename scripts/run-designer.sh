#!/usr/bin/env bash
# Installs what is missing, builds the designer and the player (with their modules, the default
# project and the templates: not the tests or benchmarks), and starts the designer on its default
# project. Arguments go to the designer.
set -euo pipefail
cd "$(dirname "$0")/.."
# A start with nothing changed costs little beyond the designer's own.
scripts/build-programs.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The designer needs a graphical display (DISPLAY is not set). It is built in build/apps/." >&2
  exit 1
fi
exec build/apps/Pelldrin.exe "$@"
