#!/usr/bin/env bash
# Starts hangarbroom on the demo simulator folder, under Xvfb when there is no display.
# The demo lives in BUILD/demo: sim/ is the simulator folder, work/ the working folder with a
# hbroom_set.cfg that points at it. Delete BUILD/demo to get a fresh demo; start hangarbroom in
# a folder without hbroom_set.cfg to see the first-run settings window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$(hb_build_dir "${1:-}")"
exe="$build/src/ui/hangarbroom"
demo="$build/demo"
sim="$demo/sim"
workdir="$demo/work"

if [ ! -d "$sim" ]; then
  "$build/tools/make-demo/make-demo" "$sim"
fi
mkdir -p "$workdir"
if [ ! -f "$workdir/hbroom_set.cfg" ]; then
  # The simulator folder, CR LF, and the version digit (3), with nothing after it.
  printf '%s\r\n3' "$sim" >"$workdir/hbroom_set.cfg"
fi

cd "$workdir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under Xvfb."
  exec xvfb-run -a "$exe"
fi
exec "$exe"
