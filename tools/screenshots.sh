#!/usr/bin/env bash
# Draws a PNG of each window, with the demo loaded, into BUILD/screenshots (offscreen), and
# copies them into docs/screenshots/, where the README shows them.
#   tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$(hb_build_dir "${1:-}")"
cd "$hb_root"
cmake --build "$build" --target ui-screenshots >/dev/null
rm -rf "$build/screenshots"
QT_QPA_PLATFORM=offscreen "$build/tests/ui/ui-screenshots" "$build/screenshots"
mkdir -p docs/screenshots
cp "$build"/screenshots/*.png docs/screenshots/
