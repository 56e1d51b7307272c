#!/usr/bin/env bash
# Draws a PNG of each window, with the demo loaded, into BUILD/screenshots (offscreen), and
# copies them into docs/screenshots/, where the README shows them; the Win32 windows under Wine
# into docs/screenshots/windows/ (tools/screenshots-windows.sh).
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
"$hb_root/tools/png-recompress" docs/screenshots/*.png

# The Win32 windows under Wine, when Wine, Xvfb and the cross build are there.
windows="${HB_WINDOWS_BUILD:-$build/windows}"
if command -v xvfb-run >/dev/null 2>&1 && [ -x "$hb_wine" ] &&
  [ -x "$windows/src/winui/hangarbroom.exe" ] && [ -x "$windows/tests/winui/window-driver.exe" ]; then
  tools/screenshots-windows.sh "$build" "$windows"
else
  echo "screenshots: no Wine, Xvfb or cross build (make test builds it): the Win32 windows are left out"
fi
