#!/usr/bin/env bash
# Writes a PNG of each window, with the demo loaded, into BUILD/screenshots (offscreen).
#   tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$(hb_build_dir "${1:-}")"
cd "$hb_root"
cmake --build "$build" --target ui-screenshots >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/ui/ui-screenshots" "$build/screenshots"
