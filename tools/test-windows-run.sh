#!/usr/bin/env bash
# How CTest starts each Windows test program of the cross build (tools/test-windows.sh makes it
# the build's emulator): under Wine, in a prefix of its own. One wineserver serves every program
# of a prefix, one request at a time, so programs sharing one prefix wait on it in turn; each
# in its own prefix, they run side by side. The prefix is a copy of TEMPLATE (hb_copy_prefix),
# made and removed here.
#
# Usage: tools/test-windows-run.sh TEMPLATE PROGRAM [ARGS...]
set -euo pipefail
. "$(dirname "$0")/lib.sh"

template="${1:?usage: tools/test-windows-run.sh TEMPLATE PROGRAM [ARGS...]}"
shift
mkdir -p "$template-runs"
prefix=""
output="$(mktemp "$template-runs/output-XXXXXX")"
cleanup() {
  if [ -n "$prefix" ]; then
    env WINEPREFIX="$prefix" "$hb_wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  fi
  rm -f "$output"
}
trap cleanup EXIT

# One run in a fresh copy of the template; its standard output also goes to $output.
run_once() {
  cleanup
  prefix="$(mktemp -d "$template-runs/XXXXXX")"
  hb_copy_prefix "$template" "$prefix"
  hb_run_wine "$prefix" "$@" | tee "$output"
  return "${PIPESTATUS[0]}"
}

# A program that ends at once without a line of its own never started: with many prefixes
# starting together, Wine now and then gives up before the program runs. That run is made once
# more; a program that started and failed is not.
started=$(date +%s)
status=0
run_once "$@" || status=$?
if [ "$status" != 0 ] && [ ! -s "$output" ] && [ $(($(date +%s) - started)) -lt 5 ]; then
  echo "test-windows-run: $1 ended at once with status $status and no output; running it again" >&2
  status=0
  run_once "$@" || status=$?
fi
exit "$status"
