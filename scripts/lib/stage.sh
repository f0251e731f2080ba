# shellcheck shell=bash
# Sourced by the scripts that run in stages: each stage says how long it took.

# stage NAME COMMAND...: runs the command, then prints "== NAME: SECONDS s".
# A failing command ends the script (set -e) without the line.
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}
