#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, when one is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ binutils clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev libqt6svg6
  zlib1g-dev libjpeg62-turbo-dev libfontconfig-dev googletest libgtest-dev
  xvfb xauth x11-utils xdotool fonts-dejavu-core fonts-liberation2 python3 ffmpeg xorriso genisoimage p7zip-full dumpet
  libreoffice-writer-nogui fonts-urw-base35 libfreetype-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
