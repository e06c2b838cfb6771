#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, when one is missing. Debian 12
# ("bookworm") package names; installing needs root or sudo and the distribution's package sources.
set -euo pipefail
packages=(
  cmake ninja-build g++ binutils mold clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev libqt6svg6
  zlib1g-dev libjpeg62-turbo-dev libfontconfig-dev googletest libgtest-dev
  xvfb xauth x11-utils xdotool openbox icewm fluxbox xfwm4 dbus-daemon fonts-dejavu-core fonts-liberation2 python3 ffmpeg xorriso genisoimage p7zip-full dumpet strace
  desktop-file-utils
  libreoffice-writer-nogui fonts-urw-base35 libfreetype-dev libxcb1-dev libxcb-shape0-dev
)
# One query for all of them: a start of the designer with nothing missing should not wait here.
declare -A installed=()
while read -r name status; do
  [ "$status" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: installing ${missing[*]} needs root or sudo" >&2; exit 1; }
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
