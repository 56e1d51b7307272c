#!/usr/bin/env bash
# The POSIX backend and the Win32 backend under Wine, checked against each other: hb-fs-probe
# writes one tree through each backend (the Linux build directly, the Windows build under Wine
# through drive Z:), a link to a folder is added to both, and each backend dumps both trees:
# listings with their filters and order, attributes, lookups ignoring letter case, file bytes.
# All four dumps must be the same, and the two trees must hold the same names on disk (Wine
# writes names beyond ASCII in UTF-8, and so must the POSIX backend). Last, each backend removes
# links to folders, and the folders they point to must still be there.
#
# Usage: tools/compare-backends-wine.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR
# The Wine prefix is WINDOWS_BUILD_DIR/wineprefix (tools/test-windows.sh makes it).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
# Both builds, and Wine, in Windows-1252, the code page the probe's names are written in.
export LC_ALL=C.UTF-8

usage="usage: tools/compare-backends-wine.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR"
native="$(hb_build_dir "${1:?$usage}")"
windows="$(hb_build_dir "${2:?$usage}")"

probe="$native/tools/fs-probe/hb-fs-probe"
probe_exe="$windows/tools/fs-probe/hb-fs-probe.exe"
hb_require_built compare-backends-wine "$probe" "$probe_exe"

run_wine() {
  hb_run_wine "$windows/wineprefix" "$@" | tr -d '\r'
}

work="$windows/backend-compare"
rm -rf "$work"
mkdir -p "$work/by-posix" "$work/by-win32"
"$probe" write "$work/by-posix"
run_wine "$probe_exe" write "$(hb_wine_path "$work/by-win32")"
for tree in by-posix by-win32; do
  ln -s "$work/$tree/Aircraft/C172" "$work/$tree/Aircraft/Link"
  ln -s "$work/$tree/Aircraft/C172/Aircraft.CFG" "$work/$tree/Aircraft/C172/FileLink.cfg"
  "$probe" dump "$work/$tree" >"$work/$tree.posix.txt"
  run_wine "$probe_exe" dump "$(hb_wine_path "$work/$tree")" >"$work/$tree.win32.txt"
done

status=0
if ! diff <(cd "$work/by-posix" && find . | sort) <(cd "$work/by-win32" && find . | sort) \
  >"$work/names.diff"; then
  echo "backends differ: the trees hold different names on disk" >&2
  head -30 "$work/names.diff" >&2
  status=1
fi
reference="$work/by-posix.posix.txt"
for dump in by-posix.win32 by-win32.posix by-win32.win32; do
  if ! diff -u "$reference" "$work/$dump.txt" >"$work/$dump.diff"; then
    echo "backends differ: tree ${dump%.*} read by ${dump#*.}, against the POSIX tree read by POSIX" >&2
    head -30 "$work/$dump.diff" >&2
    status=1
  fi
done
# Removing a link must never remove what it points to: a folder, empty or not, or a file.
for side in posix win32; do
  links="$work/links-$side"
  mkdir -p "$links/Empty" "$links/Full"
  echo kept >"$links/Full/file.txt"
  ln -s "$links/Empty" "$links/EmptyLink"
  ln -s "$links/Full" "$links/FullLink"
  ln -s "$links/Full/file.txt" "$links/FileLink"
  for step in "remove-folder EmptyLink" "remove-folder FullLink" "delete-file FileLink"; do
    set -- $step
    if [ "$side" = posix ]; then
      outcome="$("$probe" "$1" "$links/$2")"
    else
      outcome="$(run_wine "$probe_exe" "$1" "$(hb_wine_path "$links/$2")")"
    fi
    echo "  $side backend, $1 $2: $outcome"
  done
  if [ ! -d "$links/Empty" ] || [ "$(cat "$links/Full/file.txt" 2>/dev/null)" != kept ]; then
    echo "the $side backend removed something through a link to it" >&2
    status=1
  fi
done

if [ "$status" -eq 0 ]; then
  echo "File-system backends: POSIX and Win32 under Wine read each other's trees alike" \
    "($(wc -l <"$reference") listing, lookup and file lines)"
fi
exit "$status"
