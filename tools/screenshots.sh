#!/usr/bin/env bash
# Writes a PNG of each window, with the demo loaded, into BUILD/screenshots (offscreen).
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target ui-screenshots >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/ui/ui-screenshots" "$build/screenshots"
