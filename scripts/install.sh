#!/usr/bin/env bash
# Installs the designer for all users into PREFIX (/usr/local without one): builds what the install
# takes (scripts/build-programs.sh, as whoever runs this), then installs it as root (through sudo
# unless run as root): the programs and all they open beside themselves into PREFIX/lib/pelldrin,
# the start command PREFIX/bin/pelldrin, the menu entry and its icons under PREFIX/share. Shells
# find commands only in the folders of PATH, and desktops menu entries only under the folders of
# XDG_DATA_DIRS, which hold /usr/local and /usr alone unless set: into any other prefix it also
# writes /etc/profile.d/pelldrin.sh, which every login (desktop sessions among them) reads, adding
# the prefix's bin and share there. Run again after `git pull` to update. DESTDIR, when set, is a
# folder the install is staged in, as a package build stages it: everything goes below it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install-prefix.sh
# PATH and XDG_DATA_DIRS part their folders with ":", and the record of the install holds a path
# on each line.
case $prefix in
  *:* | *$'\n'* | *\;*) echo "install: a prefix cannot hold \":\", \";\" or a line break: \"$prefix\"" >&2; exit 2 ;;
esac

scripts/build-programs.sh
as_root_for "$stage$prefix" cmake --install build --prefix "$prefix"

record=$prefix/lib/pelldrin/install_manifest.txt
profile=/etc/profile.d/pelldrin.sh
case $prefix in
  /usr/local | /usr)
    echo "Every account starts the designer with \"pelldrin\" or from the desktop's menu."
    exit 0
    ;;
esac
if [ ! -d "$stage/etc/profile.d" ]; then
  echo "install: $stage/etc/profile.d is not there: add $prefix/bin to PATH and $prefix/share to XDG_DATA_DIRS in the login profile of each account" >&2
  exit 0
fi
quoted() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
{
  echo "# Written by Pelldrin's scripts/install.sh, removed by its scripts/uninstall.sh: every login finds"
  echo "# the start command \"pelldrin\" installed into $prefix, and desktops its menu entry and icon."
  echo "pelldrin_bin=$(quoted "$prefix/bin")"
  echo "pelldrin_share=$(quoted "$prefix/share")"
  echo 'case ":$PATH:" in *":$pelldrin_bin:"*) ;; *) PATH="${PATH:+$PATH:}$pelldrin_bin" ;; esac'
  echo 'XDG_DATA_DIRS="${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"'
  echo 'case ":$XDG_DATA_DIRS:" in *":$pelldrin_share:"*) ;; *) XDG_DATA_DIRS="$XDG_DATA_DIRS:$pelldrin_share" ;; esac'
  echo 'export PATH XDG_DATA_DIRS'
  echo 'unset pelldrin_bin pelldrin_share'
} | as_root_for "$stage$profile" tee "$stage$profile" > /dev/null
# Read by every account's login, whatever umask wrote it.
as_root_for "$stage$profile" chmod 0644 "$stage$profile"
if ! grep -qxF "$profile" "$stage$record"; then
  echo "$profile" | as_root_for "$stage$record" tee -a "$stage$record" > /dev/null
fi
echo "Every account finds \"pelldrin\" and the menu entry \"Pelldrin\" from its next login ($profile);" \
  "until then $prefix/bin/pelldrin starts the designer."
