#!/usr/bin/env bash
# Starts hangarbroom; under Xvfb when there is no display.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
exe="$PWD/$build/src/ui/hangarbroom"
workdir="$PWD/$build/demo/work"
mkdir -p "$workdir"
cd "$workdir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under Xvfb."
  exec xvfb-run -a "$exe"
fi
exec "$exe"
