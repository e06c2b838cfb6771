#!/bin/sh
# Runs xvfb-run with the arguments given. xvfb-run keeps its X authority file in a folder it makes
# in TMPDIR and hands that file's path to the X server unquoted, so under a TMPDIR holding a space
# or other blank no server starts. There the file goes to a folder of its own under /tmp instead;
# the programs run keep the TMPDIR they were given.
case "${TMPDIR:-}" in
  *[[:space:]]*) ;;
  *) exec xvfb-run "$@" ;;
esac
auth=$(TMPDIR=/tmp mktemp -d) || exit 1
trap 'rm -rf "$auth"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
xvfb-run -f "$auth/Xauthority" "$@"
