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
prefix="$(mktemp -d "$template-runs/XXXXXX")"
cleanup() {
  env WINEPREFIX="$prefix" "$hb_wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap cleanup EXIT
hb_copy_prefix "$template" "$prefix"
hb_run_wine "$prefix" "$@"
