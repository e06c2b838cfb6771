# shellcheck shell=bash
# Read by scripts/install.sh and scripts/uninstall.sh: the prefix they were given (/usr/local
# without one) in `prefix`, DESTDIR in `stage`, and as_root_for.
prefix=${1:-/usr/local}
[ "$prefix" = / ] || prefix=${prefix%/}
case $prefix in
  /*) ;;
  *)
    echo "$(basename "$0" .sh): the prefix must be a full path, as /usr/local or /opt/menus: \"$prefix\"" >&2
    exit 2
    ;;
esac
stage=${DESTDIR:-}

# as_root_for PATH COMMAND...: runs the command as it is where this process may write PATH (or, for
# a path not there yet, the nearest folder above it that is there), and through sudo elsewhere,
# DESTDIR kept.
as_root_for() {
  local place=$1
  shift
  while [ ! -e "$place" ] && [ ! -L "$place" ] && [ "$place" != / ]; do
    place=$(dirname "$place")
  done
  if [ "$(id -u)" -eq 0 ] || [ -w "$place" ]; then
    "$@"
  elif command -v sudo > /dev/null; then
    sudo env "DESTDIR=$stage" "$@"
  else
    echo "$(basename "$0" .sh): writing $place needs root, and sudo is not installed: run this as root" >&2
    return 1
  fi
}
