#!/usr/bin/env bash
# Removes what scripts/install.sh installed into PREFIX (/usr/local without one), as the record the
# install keeps there lists it: every file and link it made, its profile file, and every folder it
# made, the prefix among them, once nothing else is left in it; no folder that was there before.
# Runs as root, through sudo unless run as root. Then it says what stays of each account: its own
# and not the install's, so never removed here. DESTDIR, when set, is the folder the install was
# staged in.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install-prefix.sh
program=$prefix/lib/pelldrin
record=$stage$program/install_manifest.txt
profile=/etc/profile.d/pelldrin.sh
if [ ! -f "$record" ]; then
  echo "uninstall: no install of Pelldrin in $prefix: its record $record is not there." \
    "An install made before installs kept it: install again with scripts/install.sh $prefix, then remove." >&2
  exit 1
fi

# Only what lies in the prefix, or is the profile file, is the install's to remove.
ours() {
  case /$1/ in
    */../* | */./*) return 1 ;;
  esac
  [ "$1" = "$prefix" ] || [ "$1" = "$profile" ] || case $1 in "$prefix"/*) true ;; *) false ;; esac
}
files=()
folders=()
while IFS= read -r line; do
  case $line in
    /*/) path=${line%/} ;;
    /*) path=$line ;;
    *) continue ;;
  esac
  if ! ours "$path"; then
    echo "uninstall: left alone, as it lies outside $prefix: $path" >&2
  elif [ "$path" = "$line" ]; then
    files+=("$stage$path")
  else
    folders+=("$stage$path")
  fi
done < "$record"

[ ${#files[@]} -eq 0 ] || as_root_for "$stage$program" rm -f -- "${files[@]}"
# The program folder goes whole: a designer run by root keeps its pages and settings there.
as_root_for "$stage$program" rm -rf -- "$stage$program"
kept=()
# Deepest first: a folder's own folders sort after it.
while IFS= read -r folder; do
  [ -n "$folder" ] && [ -d "$folder" ] && [ ! -L "$folder" ] || continue
  if [ -n "$(ls -A -- "$folder")" ]; then
    kept+=("$folder")
  else
    as_root_for "$(dirname "$folder")" rmdir -- "$folder"
  fi
done < <(printf '%s\n' "${folders[@]}" | LC_ALL=C sort -r)

also=
for file in "${files[@]}"; do
  [ "$file" != "$stage$profile" ] || also=" (and its profile file $profile)"
done
echo "Pelldrin is removed from $prefix$also."
for folder in "${kept[@]}"; do
  echo "  Kept $folder, which the install made: it holds files the install did not put there."
done
cat <<'USERS'
What each account made with the designer is its own, and stays where it is for the account to keep
or delete:
  its menus, in the project folders it chose;
  its settings: ~/.config/Pelldrin/Pelldrin.ini, and the CD writer's ~/.config/Pelldrin.ini (in
    $XDG_CONFIG_HOME where the account set it);
  its working pages: ~/.local/state/Pelldrin (in $XDG_STATE_HOME where set), or else Pelldrin in
    its $XDG_RUNTIME_DIR, or else /tmp/Pelldrin-<its user number> (in $TMPDIR where set);
  the page and object templates it added: ~/.local/share/Pelldrin (in $XDG_DATA_HOME where set).
USERS
