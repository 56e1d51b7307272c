#!/usr/bin/env bash
# Makes the Debian package of BUILD_DIR with CPack into BUILD_DIR/package-check and fails when
# lintian reports an error in it or desktop-file-validate one in the menu entry. Skipped (exit
# 77) when either tool is missing (tools/setup.sh installs both).
#   tools/check-package.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$(hb_build_dir "${1:?usage: tools/check-package.sh BUILD_DIR}")"
for tool in lintian desktop-file-validate cpack; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check-package: $tool is missing; the package is not checked"
    exit 77
  fi
done
desktop-file-validate "$hb_root/packaging/hangarbroom.desktop"
out="$build/package-check"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || {
  cat "$out/cpack.log" >&2
  exit 1
}
deb="$(ls "$out"/*.deb)"
# The warnings and notes are shown; an error fails.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "check-package: $(basename "$deb"): no lintian error"
